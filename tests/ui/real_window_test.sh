#!/bin/sh
# SPDX-License-Identifier: MIT
# The real window under Xvfb on the xcb platform, driven by real X input:
# once on a bare server and once under a window manager that adds a frame.
# Usage: real_window_test.sh path/to/zavit
set -eu
zavit=$(realpath "$1")
here=$(dirname "$0")
. "$here/xvfb-session.sh"
trap stop_x EXIT
export QT_QPA_PLATFORM=xcb
. "$here/checks.sh"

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

run_scenario() {
  scenario=$1
  start_x ${2:-}
  "$zavit" 2>/dev/null &
  pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Zavit$' | head -n 1) || true
  if [ -z "$window" ]; then
    fail "no window was mapped"
    kill "$pid" 2>/dev/null
    stop_x
    return
  fi
  sleep 0.3  # let a window manager settle the frame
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
    sleep 0.2
    xdotool mousemove "$((client_x + 75))" "$((client_y + 145))" click 1
    sleep 0.2
    xdotool key ctrl+a ctrl+c
    sleep 0.2
    result=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
    [ -n "$result" ] && break
  done
  check "result after a real click" "$result" "3.4970"

  if [ -n "${2:-}" ]; then
    wmctrl -c Zavit
    code=0
    timeout 10 sh -c "while kill -0 $pid 2>/dev/null; do sleep 0.05; done" || fail "closing the window did not end the program"
    wait "$pid" || code=$?
    check "exit code after closing" "$code" 0
  else
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
  fi
  stop_x
}

run_scenario "bare X server"
run_scenario "window manager" openbox
finish
