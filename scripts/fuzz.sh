#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs every fuzz target for the given number of seconds, starting from the
# checked-in seeds, and prints how many inputs each one tried.
# Usage: fuzz.sh seconds
set -eu
seconds=${1:-20}
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build/fuzz"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null
status=0
# The build lists its targets (x87_click_fuzz only where the x87 unit is).
targets=$(cat "$build/fuzz/targets")
for target in $targets; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  log="$build/$target.log"
  if "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -max_len=1024 \
      -artifact_prefix="$build/$target-" "$corpus" "$top/fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: $runs runs in ${seconds} s, no failure"
  else
    echo "$target: FAILED, see $log" >&2
    tail -n 30 "$log" >&2
    status=1
  fi
done
exit $status
