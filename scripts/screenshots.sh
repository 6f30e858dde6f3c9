#!/usr/bin/env bash
# Renders the README pictures in a hidden window under a virtual display: the pool after a round of purchases
# and merges, a run a few seconds after Play (a click on Play, then taps), the level end screen once that run is
# over and its pay-out counted, the production world, its tab strip and a turned upgrade page, and the pool at
# 1280x720. The clicks and drags go through the window's own event queue and the frames run at a fixed step, so
# the pictures come out the same on a fast machine and a slow one. Needs a release build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ascentia_install_missing
game=build/release/ascentia
shots=build/release/tools/window_shots
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# The guided lessons are left out: these pictures show the game itself. Three of each category, a merge so the
# pool shows a second level, then more coal and bolts (the first of each type is free, the money for the rest is
# added).
{
  printf 'frames 5\nadd-money 100000\n'
  for _ in 1 2 3; do printf 'press Buy_Coal\nframes 20\npress Buy_Bolt\nframes 20\npress Buy_Ticket\nframes 20\n'; done
  printf 'frames 90\ndrag-item 0 3\nframes 90\n'
  for _ in 1 2 3 4; do printf 'press Buy_Coal\nframes 20\npress Buy_Bolt\nframes 20\n'; done
  printf 'frames 90\nquit\n'
} |
  "$game" --headless --no-tutorial --script - --data-dir "$data" >/dev/null

shoot() {  # size: plays the script on standard input on a copy of the record
  local size=$1 copy
  copy=$(mktemp -d)
  cp -r "$data/." "$copy"
  xvfb-run -a -s "-screen 0 ${size}x24" "$shots" --no-tutorial --window "$size" --data-dir "$copy" ||
    { rm -rf "$copy"; echo "error: the $size pictures could not be made" >&2; exit 1; }
  rm -rf "$copy"
}

out=docs/screenshots
# Window points at 540x960: Play and the switch button sit under the pool, the first tab at the strip's left.
shoot 540x960 <<SCRIPT
frames 90
shot $out/pool.png
click 270 605
$(for _ in $(seq 1 30); do printf 'frames 10\nclick 270 400\n'; done)
frames 60
shot $out/run.png
frames 1800
shot $out/end.png
SCRIPT

shoot 540x960 <<SCRIPT
frames 90
click 485 605
frames 600
shot $out/production.png
click 67 932
frames 90
shot $out/tabs.png
drag 270 825 270 735
frames 45
drag 270 825 270 735
frames 60
shot $out/upgrades.png
SCRIPT

shoot 1280x720 <<SCRIPT
frames 90
shot $out/landscape.png
SCRIPT
echo "Wrote $out/pool.png, run.png, end.png, production.png, landscape.png, tabs.png and upgrades.png"
