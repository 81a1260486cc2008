#!/bin/sh
# SPDX-License-Identifier: MIT
# A control renamed in the form alone fails the build: the window's code,
# built against the form with Edit1 renamed Edit9, does not compile, and
# the compiler names Edit1.
# Usage: renamed_control_test.sh BUILD_DIR TARGET
set -u
build=$1 target=$2
said=$(cmake --build "$build" --target "$target" 2>&1)
status=$?
if [ "$status" -eq 0 ]; then
  echo "FAIL: the window was built against a form without Edit1" >&2
  exit 1
fi
if ! printf '%s\n' "$said" | grep -q "error:.*Edit1"; then
  printf '%s\n' "$said" | tail -20 >&2
  echo "FAIL: the build failed, but not on Edit1" >&2
  exit 1
fi
echo "the window's build stopped on the renamed control:"
printf '%s\n' "$said" | grep "error:.*Edit1" | head -3
