#!/bin/sh
# SPDX-License-Identifier: MIT
# A test program of the Windows window's, run in its own Wine session on a
# display (wine-session.sh): the window needs one to take the focus.
# Usage: in_process_test.sh TESTS.exe PREFIX [ARG...]
set -eu
tests=$(realpath "$1")
prefix=$2
shift 2
win32_dir=$(dirname "$0")
. "$win32_dir/wine-session.sh"
trap 'stop_wine' EXIT
start_wine "$prefix"
wine_run "$tests" "$@" </dev/null
