#!/bin/sh
# SPDX-License-Identifier: MIT
# Cross-builds the calculation library for aarch64 (on its own, then with its
# suite and GoogleTest built for the target) and runs the suite under
# qemu-user. On aarch64 long double is IEEE quad, so the software
# implementation is the one built.
# Usage: test-aarch64.sh [jobs]
set -eu
jobs=${1:-2}
top=$(cd "$(dirname "$0")/.." && pwd)
toolchain="$top/tests/aarch64/aarch64-linux-gnu.cmake"
cmake -S "$top/calc" -B "$top/build/aarch64-calc" --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build/aarch64-calc" -j "$jobs" >/dev/null
cmake -S "$top/tests/aarch64" -B "$top/build/aarch64" --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build/aarch64" -j "$jobs" >/dev/null
ctest --test-dir "$top/build/aarch64" -j "$jobs" --output-on-failure | tail -n 3
