#!/usr/bin/env bash
# Builds the game and runs it. Extra arguments go to the game (see README for the flags).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ascentia_install_missing
ascentia_build release --target ascentia
# With no arguments: the window when there is a display, else the headless autoplay of a few runs.
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  set -- --headless --autoplay 5
fi
exec build/release/ascentia "$@"
