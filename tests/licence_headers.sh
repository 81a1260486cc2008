#!/bin/sh
# SPDX-License-Identifier: MIT
# Every source, script and build file of the project carries the licence's
# SPDX line near its top. Needs a git checkout, and git, to know what the
# project's files are; elsewhere (a release's tarball, a distribution's
# build root without git) there is nothing to check, and it says so as a
# skipped test (exit 77).
set -eu
cd "$(dirname "$0")/.."
if [ ! -e .git ]; then
  echo "not a git checkout: nothing to check"
  exit 77
fi
if ! command -v git >/dev/null 2>&1; then
  echo "git is not installed: the project's files are not known, nothing to check"
  exit 77
fi
if ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "a git checkout that git cannot read" >&2
  exit 1
fi
# The list first: a failing command inside a for loop's list goes unnoticed.
files=$(git ls-files '*.cpp' '*.h' '*.sh' '*.py' '*.ui' '*.qrc' '*CMakeLists.txt' '*.cmake' '*.nsi' '*.js' '*.mjs' '*.css' '*.html.in' '*.js.in' Makefile .ci/run debian/rules debian/tests/unit debian/tests/smoke)
[ -n "$files" ] || { echo "git lists none of the project's files" >&2; exit 1; }
missing=0
for file in $files; do
  if ! head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT'; then
    echo "no SPDX-License-Identifier line: $file"
    missing=$((missing + 1))
  fi
done
if [ "$missing" -ne 0 ]; then
  echo "$missing file(s) without their licence line" >&2
  exit 1
fi
echo "every file carries its licence line"
