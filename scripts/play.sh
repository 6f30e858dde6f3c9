#!/usr/bin/env bash
# Builds the game and runs it. Extra arguments go to the game (see README for the flags).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ascentia_install_missing
ascentia_build release --target ascentia
if [ $# -eq 0 ]; then
  set -- --headless --seconds 10
fi
exec build/release/ascentia "$@"
