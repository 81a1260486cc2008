#!/bin/sh
# SPDX-License-Identifier: MIT
# The project's sources as the checked-in rules have them: every shell
# script clean under shellcheck, every C++ file formatted as .clang-format
# says. A deliberate exception is marked at its line, with its reason.
# The formatting is clang-format 14's (Debian 12's): another version formats
# some lines otherwise, so elsewhere it is not checked (exit 77, skipped),
# and neither is anything outside a git checkout, which says what the
# project's files are, or where git or the tool is not installed (a
# distribution's build root): lint is the project's own check.
# Usage: lint.sh shellcheck | clang-format
set -eu
cd "$(dirname "$0")/.."
tool=${1:?usage: lint.sh shellcheck|clang-format}
if [ ! -e .git ] || ! command -v git >/dev/null 2>&1; then
  echo "not a git checkout, or no git: nothing to check"
  exit 77
fi
case "$tool" in
  shellcheck)
    command -v shellcheck >/dev/null 2>&1 || { echo "shellcheck is not installed: not checked"; exit 77; }
    # The list first: a failing command inside a pipe goes unnoticed.
    files=$(git ls-files '*.sh' .ci/run debian/tests/unit debian/tests/smoke)
    # shellcheck disable=SC2086 # one word per file; no name holds a blank
    shellcheck --shell=sh --external-sources --source-path=SCRIPTDIR $files
    ;;
  clang-format)
    format=""
    for candidate in clang-format-14 clang-format; do
      case "$("$candidate" --version 2>/dev/null)" in
        *"version 14."*) format=$candidate && break ;;
      esac
    done
    if [ -z "$format" ]; then
      echo "no clang-format 14 here: the formatting is checked on Debian 12"
      exit 77
    fi
    files=$(git ls-files '*.cpp' '*.h')
    # shellcheck disable=SC2086 # one word per file; no name holds a blank
    "$format" --dry-run --Werror $files
    ;;
  *)
    echo "usage: lint.sh shellcheck|clang-format" >&2
    exit 2
    ;;
esac
echo "$tool: $(echo "$files" | wc -l) files, no finding"
