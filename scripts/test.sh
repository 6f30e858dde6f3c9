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

# Wall time of each phase, summed up at the end: what a slow CI run spent its half hour on.
phases=()
timed() {
  local name=$1 start=$SECONDS rc=0
  shift
  echo "== $name"
  "$@" || rc=$?
  phases+=("$(printf '%-14s %4d s' "$name" $((SECONDS - start)))")
  return $rc
}

status=0
for preset in release asan; do
  timed "$preset: build" ascentia_build "$preset"
  timed "$preset: test" "${run_ctest[@]}" --preset "$preset" -j "$(nproc)" || status=1
done
echo "== wall time per phase on $(nproc) cores"
printf '%s\n' "${phases[@]}"
[ $status -eq 0 ] && echo "All tests passed in both builds." || echo "Some tests failed." >&2
exit $status
