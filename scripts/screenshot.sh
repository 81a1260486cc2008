#!/bin/sh
# SPDX-License-Identifier: MIT
# Takes the window's screenshot for docs/: under a window manager on Xvfb,
# after one click on "Izracunaj L", at 96 dots per inch (docs/zavit.png) or
# at another resolution (docs/zavit-DPIdpi.png).
# Usage: screenshot.sh path/to/zavit [dpi]
set -eu
zavit=$(realpath "$1")
dpi=${2:-96}
top=$(dirname "$0")/..
xvfb_screen=1600x1200x24
xvfb_options=-noreset  # keeps the root window's resources between clients
# shellcheck source=SCRIPTDIR/../tests/ui/xvfb-session.sh
. "$top/tests/ui/xvfb-session.sh"
trap stop_x EXIT
# shellcheck disable=SC2119 # no window manager yet: openbox starts below
start_x
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi"
openbox >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
QT_QPA_PLATFORM=xcb "$zavit" 2>/dev/null &
zavit_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Zavit$' | head -n 1)
sleep 0.5
x=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
y=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
# The button stands at 10, 100 with 165 x 30 in the window's own pixels.
xdotool mousemove "$((x + 92 * dpi / 96))" "$((y + 115 * dpi / 96))" click 1 mousemove 1500 1100
sleep 0.5
mkdir -p "$top/docs"
name=zavit.png
[ "$dpi" = 96 ] || name="zavit-${dpi}dpi.png"
# The outer frame stands at 206, 100 with 435 x 300; keep a margin around it.
scaled() { echo $((($1 * dpi + 48) / 96)); }
import -window root -crop "$(scaled 455)x$(scaled 320)+$(scaled 196)+$(scaled 90)" +repage "$top/docs/$name"
kill "$zavit_pid" 2>/dev/null || true
wait "$zavit_pid" 2>/dev/null || true
