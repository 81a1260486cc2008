#!/bin/sh
# SPDX-License-Identifier: MIT
# A control renamed in the form alone fails the page's build: the page's
# modules, with the form's module written from the form with Edit1 renamed
# Edit9, do not link, and the link names Edit1.
# Usage: renamed_control_test.sh SITE FORM_TOOL FORM ASSETS PAGE IMAGE...
set -u
site=$1 form_tool=$2 form=$3 assets=$4 page=$5
shift 5
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../checks.sh"
needs cmake node
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$site"/*.js "$scratch"/
cmake -DFROM="$form" -DTO="$scratch/Zavit.ui" -P "$here/../shared/rename_control.cmake" || exit 1
"$form_tool" "$scratch/Zavit.ui" "$assets" --web "$page" "$scratch" "$@" || exit 1
said=$(node "$here/../../ui/web/link-modules.mjs" "$scratch/main.js" 2>&1)
status=$?
if [ "$status" -eq 0 ]; then
  echo "FAIL: the page's modules linked against a form without Edit1" >&2
  exit 1
fi
if ! printf '%s\n' "$said" | grep -q "error:.*Edit1"; then
  printf '%s\n' "$said" >&2
  echo "FAIL: the link failed, but not on Edit1" >&2
  exit 1
fi
echo "the page's link stopped on the renamed control:"
printf '%s\n' "$said"
