#!/bin/sh
# SPDX-License-Identifier: MIT
# Every source, script and build file of the project carries the licence's
# SPDX line near its top. Needs a git checkout to know what the project's
# files are; elsewhere there is nothing to check.
set -eu
cd "$(dirname "$0")/.."
if ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "not a git checkout: nothing to check"
  exit 0
fi
missing=0
for file in $(git ls-files '*.cpp' '*.h' '*.sh' '*.py' '*.ui' '*.qrc' '*CMakeLists.txt' '*.cmake' Makefile .ci/run); do
  if ! head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT'; then
    echo "no SPDX-License-Identifier line: $file"
    missing=$((missing + 1))
  fi
done
[ "$missing" -eq 0 ] && echo "every file carries its licence line"
exit "$missing"
