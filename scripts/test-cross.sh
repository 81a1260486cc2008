#!/bin/sh
# SPDX-License-Identifier: MIT
# Cross-builds the calculation library for another processor (on its own,
# then with its suite and GoogleTest built for the target) and runs the
# suite under qemu-user. aarch64 and armhf (32-bit ARM, as Debian's armhf
# port has it) are little-endian, s390x big-endian.
# Usage: test-cross.sh aarch64|armhf|s390x [jobs]
set -eu
processor=${1:?usage: test-cross.sh aarch64|armhf|s390x [jobs]}
jobs=${2:-2}
top=$(cd "$(dirname "$0")/.." && pwd)
case "$processor" in
  armhf) triplet=arm-linux-gnueabihf ;;
  *) triplet=$processor-linux-gnu ;;
esac
toolchain="$top/tests/cross/$triplet.cmake"
if [ ! -f "$toolchain" ]; then
  echo "test-cross: no toolchain file for $processor ($toolchain)" >&2
  exit 2
fi
build="$top/build/cross-$processor"

cmake -S "$top/calc" -B "$build-calc" --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build-calc" -j "$jobs" >/dev/null
cmake -S "$top/tests/cross" -B "$build" --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null

# The whole log on failure, its summary otherwise.
log="$build/ctest.log"
if ctest --test-dir "$build" -j "$jobs" --output-on-failure --no-tests=error >"$log" 2>&1; then
  echo "$processor: $(grep -E 'tests passed|tests failed' "$log")"
else
  cat "$log" >&2
  echo "$processor: the library's suite FAILED under qemu-user" >&2
  exit 1
fi
