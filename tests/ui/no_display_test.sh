#!/bin/sh
# SPDX-License-Identifier: MIT
# The program started where there is no display to open its window on: over
# ssh, from a console. It says so in one line on standard error and exits
# with status 1, however it finds none; --help and --version, and a platform
# that the user chooses and that needs no display, still work.
# Usage: no_display_test.sh path/to/zavit version
set -eu
zavit=$(realpath "$1")
version=$2
scenario=""
. "$(dirname "$0")/../checks.sh"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
runtime="$out/runtime"
mkdir -m 700 "$runtime"

# An X display that no server answers.
n=100
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
dead=":$n"
line="zavit: there is no display to open the window on"

# run VARIABLE=VALUE... -- ARGUMENT...: the program in an environment of
# these variables alone (and the sanitizers' options); sets status, and
# out/stdout and out/stderr.
run() {
  for word do
    shift
    if [ "$word" = -- ]; then set -- "$@" timeout 10 "$zavit"; else set -- "$@" "$word"; fi
  done
  status=0
  env -i ${ASAN_OPTIONS+"ASAN_OPTIONS=$ASAN_OPTIONS"} ${UBSAN_OPTIONS+"UBSAN_OPTIONS=$UBSAN_OPTIONS"} \
    ${LSAN_OPTIONS+"LSAN_OPTIONS=$LSAN_OPTIONS"} "$@" >"$out/stdout" 2>"$out/stderr" || status=$?
}

# no_display SCENARIO VARIABLE=VALUE... [-- ARGUMENT...]
no_display() {
  scenario=$1
  shift
  case " $* " in *" -- "*) ;; *) set -- "$@" -- ;; esac
  run "$@"
  check "exit status" "$status" 1
  check "standard error" "$(cat "$out/stderr")" "$line"
  check "standard output" "$(cat "$out/stdout")" ""
}

no_display "no display at all"
no_display "no display, a runtime directory" "XDG_RUNTIME_DIR=$runtime"
no_display "an X server that is not there" "DISPLAY=$dead"
no_display "neither X nor Wayland there" "DISPLAY=$dead" "WAYLAND_DISPLAY=zavit-none" "XDG_RUNTIME_DIR=$runtime"
no_display "the user's choice of X" "DISPLAY=$dead" "QT_QPA_PLATFORM=xcb"
no_display "the user's choice of Wayland" "QT_QPA_PLATFORM=wayland" "XDG_RUNTIME_DIR=$runtime"
no_display "X named with -platform" "DISPLAY=$dead" -- -platform xcb

scenario="--version without a display"
run -- --version
check "exit status" "$status" 0
check "standard output" "$(cat "$out/stdout")" "zavit $version"
scenario="--help without a display"
run -- --help
check "exit status" "$status" 0
check "usage" "$(head -n 1 "$out/stdout")" "Usage: $zavit [options]"

# A platform that needs no display: the window opens there and the program
# runs until it is stopped.
scenario="the user's choice of the offscreen platform"
status=0
env -i QT_QPA_PLATFORM=offscreen "XDG_RUNTIME_DIR=$runtime" timeout 3 "$zavit" >/dev/null 2>&1 || status=$?
check "still running after 3 seconds" "$status" 124
finish
