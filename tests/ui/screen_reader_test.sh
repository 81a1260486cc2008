#!/bin/sh
# SPDX-License-Identifier: MIT
# The window as a screen reader sees it: Qt's accessibility bridge on a
# private D-Bus session, the real window under Xvfb, real X keys.
# Usage: screen_reader_test.sh path/to/zavit
#        screen_reader_test.sh command that starts zavit...
# ZAVIT_TEST_PATIENCE=N waits N times as long, for a program under an emulator.
set -eu
if [ $# -eq 1 ]; then set -- "$(realpath "$1")"; fi
here=$(dirname "$0")
. "$here/xvfb-session.sh"
. "$here/a11y-session.sh"
pid=""
trap 'stop_process "$pid"; stop_a11y; stop_x' EXIT
start_x bare
start_a11y
QT_QPA_PLATFORM=xcb "$@" 2>/dev/null &
pid=$!
a11y screen-reader "$pid"
