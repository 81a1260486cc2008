#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails if a program or library for x86 holds any x87 instruction: no
# arithmetic, no control instruction, no load or store of a long double.
# Anything built for another processor is skipped (exit 77).
# Usage: no_x87.sh objdump file
set -eu
if ! "$1" -f "$2" 2>/dev/null | grep -q 'architecture: i386'; then
  echo "$2 is not built for x86: skipped"
  exit 77
fi
found=$("$1" -d --no-show-raw-insn "$2" | awk -F'\t' 'NF >= 2 { split($2, word, " "); print word[1] }' |
  grep -E '^f' | sort | uniq -c || true)
if [ -n "$found" ]; then
  echo "x87 instructions in $2:"
  echo "$found"
  exit 1
fi
echo "no x87 instruction in $2"
