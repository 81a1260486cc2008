#!/bin/sh
# SPDX-License-Identifier: MIT
# The build's compiler of the form: a broken form stops it with the form's
# file, the fault's line and the message, and it writes nothing then.
# Usage: form_tool_test.sh ZAVIT_FORM FORM ASSETS
set -eu
tool=$1 form=$2 assets=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

mkdir "$dir/good"
"$tool" "$form" "$assets" --cpp "$dir/good"
grep -q '\.name = "Edit1"' "$dir/good/ZavitForm.cpp" || { echo "FAIL: the form's source lacks Edit1" >&2; exit 1; }
grep -q 'const Edit1;' "$dir/good/ZavitForm.h" || { echo "FAIL: the form's header lacks Edit1" >&2; exit 1; }

# broken NAME SED_SCRIPT MESSAGE: the form changed by SED_SCRIPT on the line
# that holds NAME is refused at that line with MESSAGE.
broken() {
  sed "$2" "$form" >"$dir/broken.ui"
  line=$(LC_ALL=C grep -an "$1" "$dir/broken.ui" | head -1 | cut -d: -f1)
  mkdir "$dir/broken"
  status=0
  "$tool" "$dir/broken.ui" "$assets" --cpp "$dir/broken" 2>"$dir/said" || status=$?
  expected="$dir/broken.ui:$line: error: $3"
  if [ "$status" -ne 1 ] || [ "$(cat "$dir/said")" != "$expected" ] || [ -n "$(ls "$dir/broken")" ]; then
    echo "FAIL: exit $status, said: $(cat "$dir/said")" >&2
    echo "      expected: $expected" >&2
    exit 1
  fi
  rmdir "$dir/broken"
  echo "the broken form stopped the compiler: $(cat "$dir/said")"
}
broken 'name="pictureFle"' 's/name="pictureFile"/name="pictureFle"/' \
  "In the window's form, Image1 has an unknown property pictureFle."
# A byte that is not UTF-8 in a text (Latin-1's e acute).
broken 'Koristi decimalnu t.acku' 's/Koristi decimalnu tacku/Koristi decimalnu t\xe9acku/' \
  "The window's form is not well-formed XML: bytes that are not UTF-8."
