#!/bin/sh
# SPDX-License-Identifier: MIT
# The program on a Wayland desktop: weston with Xwayland, as a GNOME or KDE
# session offers both. Where an X server is offered the window is an X client,
# which can ask for its place; without one, or when the user chooses Wayland,
# it runs natively. Each run is told apart by the Wayland requests that it
# sends (WAYLAND_DEBUG) and by the X windows on Xwayland; the button is
# pressed through the accessibility bridge, which serves both.
# Usage: wayland_test.sh path/to/zavit
set -eu
zavit=$(realpath "$1")
here=$(dirname "$0")
. "$here/a11y-session.sh"
weston_pid="" pid=""
cleanup() {
  stop_process "$pid"
  stop_process "$weston_pid"
  stop_a11y
}
trap cleanup EXIT
. "$here/../checks.sh"
needs weston Xwayland xdotool xprop
. "$here/desktop_entry.sh"

unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM WAYLAND_DEBUG
start_a11y
# Weston's Xwayland takes the first free display; it names it in its log.
[ -d /tmp/.X11-unix ] || { mkdir /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix; } 2>/dev/null || true
weston --backend=headless-backend.so --socket=zavit-wayland --xwayland --idle-time=0 \
  --log="$a11y_dir/weston.log" >/dev/null 2>&1 &
weston_pid=$!
x_display=""
for _ in $(seq 200); do
  x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$a11y_dir/weston.log" 2>/dev/null || true)
  [ -n "$x_display" ] && [ -S "$a11y_dir/zavit-wayland" ] && break
  sleep 0.025
done
[ -n "$x_display" ] || { cat "$a11y_dir/weston.log" >&2; echo "weston did not start with Xwayland" >&2; exit 1; }
wayland_display="zavit-wayland"

# run SCENARIO VARIABLE=VALUE...: starts the program with these variables,
# waits for its window, presses the button and checks the result.
run() {
  scenario=$1
  shift
  log="$a11y_dir/client.log"
  env "$@" WAYLAND_DEBUG=client "$zavit" 2>"$log" &
  pid=$!
  check "result of a click" "$(a11y click "$pid" 2>&1 | tail -n 1)" "3.4970"
}

kill_program() {
  stop_process "$pid"
  pid=""
}

# The outer frame that an X window asks for in its size hints. Where the
# window manager announces its frame extents (weston 14 of Debian 13 does,
# weston 10 of Debian 12 does not), the client asks for the place of its
# client area, with static gravity; otherwise for that of the frame's top
# left corner.
asked_frame() {
  hints=$(DISPLAY=$x_display xprop -id "$1" WM_NORMAL_HINTS)
  x_y=$(echo "$hints" | sed -n 's/.*user specified location: *//p' | tr -d ',')
  size=$(echo "$hints" | sed -n 's/.*user specified size: *//p' | sed 's/ by / /')
  gravity=$(echo "$hints" | sed -n 's/.*window gravity: *//p')
  if [ -z "$x_y" ] || [ -z "$size" ]; then
    echo "no place or size in the size hints"
    return
  fi
  # shellcheck disable=SC2046,SC2086 # the numbers, as words
  set -- $x_y $size $(DISPLAY=$x_display xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',') 0 0 0 0
  x=$1 y=$2
  [ "$gravity" = Static ] && x=$(($1 - $5)) y=$(($2 - $7))
  echo "$x,$y $(($3 + $5 + $6))x$(($4 + $7 + $8))"
}

# The window's requests on Wayland: a toplevel named Zavit, with the app id
# of the desktop entry. Releases of libwayland write an object as
# interface@id or, from 1.23 on, interface#id.
native() {
  toplevel=$(sed -n 's/.*xdg_toplevel[@#]\([0-9]*\)\.set_title("Zavit").*/\1/p' "$log" | head -n 1)
  if [ -n "$toplevel" ]; then
    echo "ok ($scenario): a native Wayland window"
    check "its app id is the desktop entry's name" \
      "$(sed -n "s/.*xdg_toplevel[@#]$toplevel\.set_app_id(\"\(.*\)\").*/\1/p" "$log" | head -n 1)" "$app_id"
  else
    fail "no native Wayland window"
  fi
  if [ -n "$(DISPLAY=$x_display xdotool search --pid "$pid" 2>/dev/null)" ]; then
    fail "a window on Xwayland too"
  fi
}

# The failure box belongs to the window: on Wayland a toplevel whose parent
# is the window's.
native_box() {
  a11y open-box "$pid" || fail "the failure box"
  window_id=$(sed -n 's/.*xdg_toplevel[@#]\([0-9]*\)\.set_title("Zavit").*/\1/p' "$log" | head -n 1)
  box_id=$(sed -n 's/.*xdg_toplevel[@#]\([0-9]*\)\.set_title("zavit").*/\1/p' "$log" | tail -n 1)
  if [ -z "$window_id" ]; then
    fail "no toplevel titled Zavit among the Wayland requests"
  elif [ -z "$box_id" ]; then
    fail "no toplevel of the failure box among the Wayland requests"
  else
    check "the box's parent" \
      "$(sed -n "s/.*xdg_toplevel[@#]$box_id\.set_parent(xdg_toplevel[@#]\([0-9]*\)).*/\1/p" "$log" | tail -n 1)" "$window_id"
  fi
  a11y close-box "$pid" || fail "closing the failure box"
}

# On Xwayland the box is transient for the window. Where it stands and what
# is above it are weston's to say, and its window manager shows neither (no
# _NET_CLIENT_LIST_STACKING, and X positions of its own).
xwayland_box() {
  a11y open-box "$pid" || fail "the failure box"
  box=$(DISPLAY=$x_display xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$window" | head -n 1) || true
  check "the box is transient for the window" \
    "$(DISPLAY=$x_display xprop -id "${box:-0}" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*# *//p')" \
    "$(printf '0x%x' "${window:-0}")"
  a11y close-box "$pid" || fail "closing the failure box"
}

run "both displays" DISPLAY="$x_display" WAYLAND_DISPLAY="$wayland_display"
window=$(DISPLAY=$x_display xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) || true
if [ -z "$window" ]; then
  fail "no window of the program on Xwayland"
else
  check "its window on Xwayland" \
    "$(DISPLAY=$x_display xprop -id "$window" WM_NAME | sed -n 's/.*= *//p')" '"Zavit"'
  check "its class is the desktop entry's StartupWMClass" \
    "$(DISPLAY=$x_display wm_class "$window")" "${startup_wm_class:-none}"
  check "asks for its outer frame" "$(asked_frame "$window")" "206,100 435x300"
fi
grep -q 'wl_display' "$log" && fail "it spoke Wayland too"
xwayland_box
kill_program

run "the user's choice" DISPLAY="$x_display" WAYLAND_DISPLAY="$wayland_display" QT_QPA_PLATFORM=wayland
native
native_box
kill_program

run "no X server" WAYLAND_DISPLAY="$wayland_display"
native
kill_program

# An X display that does not answer: Wayland is the fall-back.
n=100
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
run "an X server that does not answer" DISPLAY=":$n" WAYLAND_DISPLAY="$wayland_display"
native
kill_program

finish
