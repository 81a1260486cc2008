#!/bin/sh
# SPDX-License-Identifier: MIT
# Start-up of the program beside a bare window, on a private Xvfb display.
# Usage: startup.sh build-directory [runs]
set -eu
build=$(realpath "$1")
. "$(dirname "$0")/../tests/ui/xvfb-session.sh"
trap stop_x EXIT
start_x bare
QT_QPA_PLATFORM=xcb "$build/bench/startup_bench" "$build/ui/zavit" "$build/bench/bare_window" "${2:-21}" 1.15 2>/dev/null
