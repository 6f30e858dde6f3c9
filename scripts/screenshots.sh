#!/usr/bin/env bash
# Renders the README pictures under a virtual display: the pool after a round of purchases and merges, a run a
# few seconds after Play (the window is driven with xdotool: a click on Play, then taps), the level end screen
# once that run is over and its pay-out counted, and the pool at 1280x720. Needs a release build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ascentia_install_missing xdotool
game=build/release/ascentia
data=$(mktemp -d)
xvfb=
trap 'rm -rf "$data"; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true' EXIT

# The guided lessons are left out: these pictures show the game itself. Three of each category, a merge so the pool shows a second level, then more coal and bolts (the
# first of each type is free, the money for the rest is added).
{
  printf 'frames 5\nadd-money 100000\n'
  for _ in 1 2 3; do printf 'press Buy_Coal\nframes 20\npress Buy_Bolt\nframes 20\npress Buy_Ticket\nframes 20\n'; done
  printf 'frames 90\ndrag-item 0 3\nframes 90\n'
  for _ in 1 2 3 4; do printf 'press Buy_Coal\nframes 20\npress Buy_Bolt\nframes 20\n'; done
  printf 'frames 90\nquit\n'
} |
  "$game" --headless --no-tutorial --script - --data-dir "$data" >/dev/null

# One virtual screen of the window's size, so the window sits at its top-left corner and clicks land on it.
shoot() {  # size frames png [play|switch]
  local size=$1 frames=$2 png=$3 action=${4:-}
  local w=${size%x*} h=${size#*x}
  Xvfb :91 -screen 0 "${size}x24" >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  local copy
  copy=$(mktemp -d)
  cp -r "$data/." "$copy"
  DISPLAY=:91 "$game" --no-tutorial --window "$size" --frames "$frames" --screenshot "$png" --data-dir "$copy" >/dev/null 2>&1 &
  local game_pid=$!
  if [ "$action" = play ]; then
    sleep 1.5
    DISPLAY=:91 xdotool mousemove $((w / 2)) $((h * 605 / 960)) click 1   # Play
    for _ in $(seq 1 30); do sleep 0.2; DISPLAY=:91 xdotool mousemove $((w / 2)) $((h * 400 / 960)) click 1; done
  elif [ "$action" = tabs ] || [ "$action" = page ]; then
    # The production world, then the first tab raises the strip over the pyramid's upgrade pages; for the
    # page picture two swipes up turn to the third page.
    sleep 2
    DISPLAY=:91 xdotool mousemove $((w * 485 / 540)) $((h * 605 / 960)) click 1
    sleep 1.5
    DISPLAY=:91 xdotool mousemove $((w / 2 - 405 * h / 1920)) $((h - 55 * h / 1920)) click 1
    if [ "$action" = page ]; then
      local x=$((w / 2)) y0=$((h - 240 * h / 1920)) y1=$((h - 420 * h / 1920))
      for _ in 1 2; do
        sleep 0.8
        DISPLAY=:91 xdotool mousemove $x $y0 mousedown 1
        for i in 1 2 3 4 5; do sleep 0.05; DISPLAY=:91 xdotool mousemove $x $((y0 + (y1 - y0) * i / 5)); done
        DISPLAY=:91 xdotool mouseup 1
      done
    fi
  elif [ "$action" = switch ]; then
    # The production world: the switch button's first press, then clients and staff at work for a while.
    sleep 2
    DISPLAY=:91 xdotool mousemove $((w * 485 / 540)) $((h * 605 / 960)) click 1
  fi
  wait "$game_pid"
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=
  rm -rf "$copy"
}

shoot 540x960 90 docs/screenshots/pool.png
shoot 540x960 470 docs/screenshots/run.png play
shoot 540x960 2400 docs/screenshots/end.png play
shoot 540x960 600 docs/screenshots/production.png switch
shoot 1280x720 90 docs/screenshots/landscape.png
shoot 540x960 420 docs/screenshots/tabs.png tabs
shoot 540x960 450 docs/screenshots/upgrades.png page
echo "Wrote docs/screenshots/pool.png, run.png, end.png, production.png, landscape.png, tabs.png and upgrades.png"
