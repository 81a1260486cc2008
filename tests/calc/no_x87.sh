#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails if a program or library for x86 holds any x87 instruction: no
# arithmetic, no control instruction, no load or store of a long double.
# Anything built for another processor is skipped (exit 77).
# Usage: no_x87.sh objdump file
set -eu
# Each listing on its own first: a pipe would hide objdump's failure, and
# an empty listing would pass.
header=$("$1" -f "$2") || { echo "$1 cannot read $2" >&2; exit 1; }
case "$header" in
  *'architecture: i386'*) ;;
  *)
    echo "$2 is not built for x86: skipped"
    exit 77
    ;;
esac
listing=$("$1" -d --no-show-raw-insn "$2") || { echo "$1 cannot disassemble $2" >&2; exit 1; }
mnemonics=$(echo "$listing" | awk -F'\t' 'NF >= 2 { split($2, word, " "); print word[1] }')
[ -n "$mnemonics" ] || { echo "no instruction in the listing of $2" >&2; exit 1; }
found=$(echo "$mnemonics" | grep -E '^f' | sort | uniq -c || true)
if [ -n "$found" ]; then
  echo "x87 instructions in $2:"
  echo "$found"
  exit 1
fi
echo "no x87 instruction in $2 ($(echo "$mnemonics" | wc -l) instructions)"
