#!/usr/bin/env bash
# Builds and runs every test, first in the normal build, then under the address and
# undefined-behaviour sanitizers. Exits non-zero if anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ascentia_install_missing

# The window tests need a display: without one, run the suite under a virtual one.
run_ctest=(ctest)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  run_ctest=(xvfb-run -a -s "-screen 0 1280x1024x24" ctest)
fi

status=0
for preset in release asan; do
  echo "== $preset: build"
  ascentia_build "$preset"
  echo "== $preset: test"
  "${run_ctest[@]}" --preset "$preset" -j "$(nproc)" || status=1
done
[ $status -eq 0 ] && echo "All tests passed in both builds." || echo "Some tests failed." >&2
exit $status
