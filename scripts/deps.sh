#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Sourced by play.sh and test.sh; pass extra package names as arguments.
set -euo pipefail

ascentia_packages=(
  cmake g++ make ninja-build lld pkg-config
  nlohmann-json3-dev libfmt-dev libbullet-dev libsdl2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-ttf-dev fonts-dejavu-core zlib1g-dev libgl-dev xvfb xauth libgl1-mesa-dri
)

ascentia_install_missing() {
  local wanted=("${ascentia_packages[@]}" "$@") missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "error: need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

ascentia_build() {
  local preset=$1; shift
  # A new build directory gets Ninja: it compiles a target's files while the libraries it links are still
  # being made, where make waits for each library first. One configured already keeps its generator.
  local generator=()
  if [ ! -f "build/$preset/CMakeCache.txt" ] && [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
  fi
  # Chained: the caller may test the result, which turns off errexit inside this function.
  cmake --preset "$preset" "${generator[@]}" >/dev/null && cmake --build --preset "$preset" -j "$(nproc)" "$@"
}
