#!/usr/bin/env bash
# Builds and runs every test, first in the normal build, then under the address and
# undefined-behaviour sanitizers. Exits non-zero if anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ascentia_install_missing

status=0
for preset in release asan; do
  echo "== $preset: build"
  ascentia_build "$preset"
  echo "== $preset: test"
  ctest --preset "$preset" -j "$(nproc)" || status=1
done
[ $status -eq 0 ] && echo "All tests passed in both builds." || echo "Some tests failed." >&2
exit $status
