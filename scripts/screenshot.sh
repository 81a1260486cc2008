#!/bin/sh
# SPDX-License-Identifier: MIT
# Takes the window's screenshot for docs/: under a window manager on Xvfb,
# after one click on "Izracunaj L", at 96 dots per inch (docs/zavit.png) or
# at another resolution (docs/zavit-DPIdpi.png). Given the Windows build's
# Zavit.exe, the Windows window under Wine, at 96 dots per inch, in the
# build's own prefix (docs/zavit-windows.png).
# Usage: screenshot.sh path/to/zavit [dpi]
#        screenshot.sh path/to/build/ui/Zavit.exe
set -eu
zavit=$(realpath "$1")
dpi=${2:-96}
top=$(dirname "$0")/..

# The frame stands at 206, 100 with 435 x 300; a margin of 10 around it.
windows_screenshot() {
  build=$(dirname "$zavit")/..
  wine_probe=$(realpath "$build/tests/win32/zavit_probe.exe")
  win32_dir="$top/tests/win32"
  # shellcheck source=SCRIPTDIR/../tests/win32/wine-session.sh
  . "$win32_dir/wine-session.sh"
  trap 'stop_wine' EXIT
  start_wine "$build/wine"
  sh "$win32_dir/wine.sh" "$wine_prefix" "$zavit" </dev/null 2>/dev/null &
  zavit_pid=$!
  timeout 60 xdotool search --sync --onlyvisible --name '^Zavit$' >/dev/null
  sleep 1
  # The button stands at 10, 100 with 165 x 30 in the client area.
  # shellcheck disable=SC2046 # the numbers, as words
  set -- $(probe windows Zavit.exe | grep ' title="Zavit" ' | sed 's/.* client=\([0-9]*\),\([0-9]*\),.*/\1 \2/')
  xdotool mousemove "$(($1 + 92))" "$(($2 + 115))" click 1 mousemove 1000 750
  sleep 1
  mkdir -p "$top/docs"
  import -window root -crop 455x320+196+90 +repage "$top/docs/zavit-windows.png"
  kill "$zavit_pid" 2>/dev/null || true
  wait "$zavit_pid" 2>/dev/null || true
}
case $zavit in
  *.exe | *.EXE)
    windows_screenshot
    exit 0
    ;;
esac
xvfb_screen=1600x1200x24
xvfb_options=-noreset  # keeps the root window's resources between clients
# shellcheck source=SCRIPTDIR/../tests/ui/xvfb-session.sh
. "$top/tests/ui/xvfb-session.sh"
trap stop_x EXIT
# shellcheck disable=SC2119 # no window manager yet: openbox starts below
start_x bare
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
