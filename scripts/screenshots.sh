#!/usr/bin/env bash
# Renders the README pictures under a virtual display: the pool after a few purchases, and a run a few seconds
# after Play (the window is driven with xdotool: a click on Play, then taps). Needs a release build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ascentia_install_missing xdotool
game=build/release/ascentia
data=$(mktemp -d)
trap 'rm -rf "$data"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT

# Three items of each category: the first of each type is free, the money for the rest is added.
{
  printf 'frames 5\nadd-money 100000\n'
  for _ in 1 2 3; do printf 'press Buy_Coal\nframes 20\npress Buy_Bolt\nframes 20\npress Buy_Ticket\nframes 20\n'; done
  printf 'frames 60\nquit\n'
} |
  "$game" --headless --script - --data-dir "$data" >/dev/null
Xvfb :91 -screen 0 600x1000x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=:91
"$game" --window 540x960 --frames 60 --screenshot docs/screenshots/pool.png --data-dir "$data" >/dev/null 2>&1
"$game" --window 540x960 --frames 900 --screenshot docs/screenshots/run.png --data-dir "$data" >/dev/null 2>&1 &
game_pid=$!
sleep 2
xdotool mousemove 270 605 click 1   # Play
for _ in $(seq 1 40); do sleep 0.25; xdotool mousemove 270 400 click 1; done
wait "$game_pid"
# The production world: the switch button's first press, then clients and staff at work for a few seconds.
"$game" --window 540x960 --frames 600 --screenshot docs/screenshots/production.png --data-dir "$data" >/dev/null 2>&1 &
game_pid=$!
sleep 2
xdotool mousemove 485 605 click 1   # Switch
wait "$game_pid"
echo "Wrote docs/screenshots/pool.png, docs/screenshots/run.png and docs/screenshots/production.png"
