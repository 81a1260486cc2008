#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails if the library holds an x87 instruction other than the loads and
# stores (fldt, fstpt) that pass a long double across its interface.
# Usage: no_x87.sh objdump library
set -eu
found=$("$1" -d --no-show-raw-insn "$2" | awk -F'\t' 'NF >= 2 { split($2, word, " "); print word[1] }' |
  grep -E '^f' | grep -vxE 'fldt|fstpt' | sort | uniq -c || true)
if [ -n "$found" ]; then
  echo "x87 instructions in $2:"
  echo "$found"
  exit 1
fi
echo "no x87 arithmetic or control instruction in $2"
