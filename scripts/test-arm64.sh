#!/usr/bin/env bash
# Builds the core libraries, the file layer and ledcalc-cli (no Qt: not the window, nor the file
# layer's tests, which use Qt Core) and their tests for 64-bit ARM Linux and runs the tests under
# qemu-user. There long double is 128-bit, so the portable 80-bit arithmetic is the one in use: the
# tests check its results bit for bit, and the companion's end-to-end tests its output byte for byte.
#   scripts/test-arm64.sh
# Installs what it needs from Debian: the cross compiler, qemu-user, and the arm64 builds of
# GoogleTest, MPFR and GMP (this adds the arm64 architecture to dpkg).
set -euo pipefail

cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"

sudo=""
if [[ "$(id -u)" -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

needed=()
for p in g++-aarch64-linux-gnu qemu-user cmake ninja-build nlohmann-json3-dev; do
  installed "$p" || needed+=("$p")
done
arm_libs=(libgtest-dev:arm64 libmpfr-dev:arm64 libgmp-dev:arm64)
arm_missing=0
for p in "${arm_libs[@]}"; do installed "$p" || arm_missing=1; done
if [[ $arm_missing -eq 1 ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "test-arm64: adding the arm64 architecture to dpkg"
  $sudo dpkg --add-architecture arm64
fi
if [[ $arm_missing -eq 1 ]]; then needed+=("${arm_libs[@]}"); fi
if [[ ${#needed[@]} -gt 0 ]]; then
  echo "test-arm64: installing ${needed[*]}"
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${needed[@]}"
fi

build=build/arm64
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLEDCALC_BUILD_GUI=OFF -DLEDCALC_BUILD_CLI=ON -DLEDCALC_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600
