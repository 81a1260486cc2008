#!/bin/sh
# Takes docs/zavit.png: the window under a window manager on Xvfb, after one
# click on "Izracunaj L". Usage: screenshot.sh path/to/zavit
set -eu
zavit=$(realpath "$1")
top=$(dirname "$0")/..
. "$top/tests/ui/xvfb-session.sh"
trap stop_x EXIT
start_x openbox
QT_QPA_PLATFORM=xcb "$zavit" 2>/dev/null &
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Zavit$' | head -n 1)
sleep 0.5
x=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
y=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
xdotool mousemove "$((x + 92))" "$((y + 115))" click 1 mousemove 600 600
sleep 0.5
mkdir -p "$top/docs"
# The outer frame stands at 206, 100 with 435 x 300; keep a margin around it.
import -window root -crop 455x320+196+90 +repage "$top/docs/zavit.png"
kill %1 2>/dev/null || true
