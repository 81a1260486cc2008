#!/bin/sh
# SPDX-License-Identifier: MIT
# The real window under Xvfb on the xcb platform, driven by real X input:
# once on a bare server and once under a window manager that adds a frame.
# Usage: real_window_test.sh path/to/zavit
#        real_window_test.sh command that starts zavit...
# patience=N waits N times as long at every step, for a program that runs
# under an emulator.
set -eu
if [ $# -eq 1 ]; then set -- "$(realpath "$1")"; fi
here=$(dirname "$0")
patience=${patience:-1}
. "$here/xvfb-session.sh"
trap stop_x EXIT
export QT_QPA_PLATFORM=xcb
. "$here/checks.sh"

# pause T: T tenths of a second, times the patience.
pause() { sleep "$(($1 * patience / 10)).$(($1 * patience % 10))"; }

# The outer frame: the client area grown by the frame extents, if any.
outer_frame() {
  info=$(xwininfo -id "$1")
  x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(echo "$info" | sed -n 's/.*Width: *//p')
  h=$(echo "$info" | sed -n 's/.*Height: *//p')
  set -- $(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',') 0 0 0 0
  echo "$((x - $1)),$((y - $3)) $((w + $1 + $2))x$((h + $3 + $4))"
}

# run_scenario name window-manager command...: an empty window manager is none.
run_scenario() {
  scenario=$1 wm=$2
  shift 2
  start_x $wm
  "$@" 2>/dev/null &
  pid=$!
  window=$(timeout "$((10 * patience))" xdotool search --sync --onlyvisible --name '^Zavit$' | head -n 1) || true
  if [ -z "$window" ]; then
    fail "no window was mapped"
    kill "$pid" 2>/dev/null
    stop_x
    return
  fi
  pause 3  # let a window manager settle the frame
  check "outer frame" "$(outer_frame "$window")" "206,100 435x300"
  case "$(xprop -id "$window" _NET_WM_STATE)" in
    *_NET_WM_STATE_ABOVE*) echo "ok ($scenario): kept on top" ;;
    *) fail "the window does not ask to be kept on top" ;;
  esac

  # A real click on "Izracunaj L", then the result field's text via the clipboard.
  client_x=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
  client_y=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
  # Each step waits for the program to take the previous one.
  result=""
  for _ in 1 2 3; do
    xdotool mousemove "$((client_x + 92))" "$((client_y + 115))" click 1
    pause 2
    xdotool mousemove "$((client_x + 75))" "$((client_y + 145))" click 1
    pause 2
    xdotool key ctrl+a ctrl+c
    pause 2
    result=$(timeout "$((5 * patience))" xclip -o -selection clipboard 2>/dev/null || true)
    [ -n "$result" ] && break
  done
  check "result after a real click" "$result" "3.4970"

  if [ -n "$wm" ]; then
    wmctrl -c Zavit
    code=0
    timeout "$((10 * patience))" sh -c "while kill -0 $pid 2>/dev/null; do sleep 0.05; done" || fail "closing the window did not end the program"
    wait "$pid" || code=$?
    check "exit code after closing" "$code" 0
  else
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
  fi
  stop_x
}

run_scenario "bare X server" "" "$@"
run_scenario "window manager" openbox "$@"
finish
