#!/bin/sh
# SPDX-License-Identifier: MIT
# The build's reader of the form: a broken form stops it with the form's
# file, the fault's line and the message, and it writes nothing then.
# Usage: form_tool_test.sh ZAVIT_FORM FORM ASSETS
set -eu
tool=$1 form=$2 assets=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$tool" "$form" "$assets" --cpp "$dir/good.cpp"
grep -q '\.name = "Edit1"' "$dir/good.cpp" || { echo "FAIL: the form's source lacks Edit1" >&2; exit 1; }

sed 's/name="pictureFile"/name="pictureFle"/' "$form" >"$dir/broken.ui"
line=$(grep -n 'name="pictureFle"' "$dir/broken.ui" | cut -d: -f1)
status=0
"$tool" "$dir/broken.ui" "$assets" --cpp "$dir/broken.cpp" 2>"$dir/said" || status=$?
expected="$dir/broken.ui:$line: error: In the window's form, Image1 has an unknown property pictureFle."
if [ "$status" -ne 1 ] || [ "$(cat "$dir/said")" != "$expected" ] || [ -e "$dir/broken.cpp" ]; then
  echo "FAIL: exit $status, said: $(cat "$dir/said")" >&2
  echo "      expected: $expected" >&2
  exit 1
fi
echo "the broken form stopped the reader: $(cat "$dir/said")"
