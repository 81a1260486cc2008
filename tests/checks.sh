# SPDX-License-Identifier: MIT
# Sourced by every shell test: checks that count their failures, each
# reported with the scenario it belongs to, and what the tests of a real
# window on X share.
#   fail "message"                 reports a failure of $scenario
#   check "what" actual expected   reports ok, or a failure with both values
#   finish                         exits 1 if any check failed
#   needs tool...                  exits 1 naming a tool that is missing
#   pause T                        T tenths of a second, times the patience
#   wait_for_box, wait_for_no_box  until the caller's `box` prints a window,
#                                  or nothing; the first prints it
#   outer_frame ID, hex_id ID, stacked A B, root_windows PROPERTY, centre
#                                  what the X server and the window manager
#                                  say of windows
# ZAVIT_TEST_PATIENCE=N waits N times as long at every step, for a program
# that runs under an emulator.
failures=0
# needs TOOL...: each is a command here, or the test ends at once naming the
# first that is missing (exit 1), before it could report a wrong value.
needs() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { printf 'missing tool: %s is not installed\n' "$tool" >&2; exit 1; }
  done
}
scenario=${scenario:-}
patience=${ZAVIT_TEST_PATIENCE:-1}

# printf, not echo: echo in dash would read the backslashes of a Windows path.
fail() {
  printf 'FAIL (%s): %s\n' "$scenario" "$*" >&2
  failures=$((failures + 1))
}

check() {
  if [ "$2" = "$3" ]; then printf 'ok (%s): %s\n' "$scenario" "$1"; else fail "$1: got '$2', expected '$3'"; fi
}

finish() {
  [ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
}

pause() { sleep "$(($1 * patience / 10)).$(($1 * patience % 10))"; }

# Up to ten seconds, times the patience.
wait_for_box() {
  for _ in $(seq 50); do
    found=$(box)
    [ -n "$found" ] && { echo "$found"; return 0; }
    pause 2
  done
  return 1
}
wait_for_no_box() {
  for _ in $(seq 50); do
    [ -z "$(box)" ] && return 0
    pause 2
  done
  return 1
}

# Window ids as the window manager's lists give them: "0x600006".
hex_id() { printf '0x%x\n' "$1"; }
root_windows() { xprop -root "$1" | sed -n 's/.*# *//p' | tr ',' '\n' | tr -d ' '; }
active_window() { root_windows _NET_ACTIVE_WINDOW; }
# The windows A and B (0x...) in the window manager's stacking order, bottom
# first.
stacked() { root_windows _NET_CLIENT_LIST_STACKING | grep -x -e "$1" -e "$2" | tr '\n' ' '; }

# A window's outer frame, "x,y wxh": the X window grown by the frame that
# the window manager puts around it, if any.
outer_frame() {
  info=$(xwininfo -id "$1")
  x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(echo "$info" | sed -n 's/.*Width: *//p')
  h=$(echo "$info" | sed -n 's/.*Height: *//p')
  # shellcheck disable=SC2046 # the four extents, as words
  set -- $(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',') 0 0 0 0
  echo "$((x - $1)),$((y - $3)) $((w + $1 + $2))x$((h + $3 + $4))"
}

# The centre of an outer frame "x,y wxh", as "x y".
centre() { echo "$1" | tr ',x' '  ' | { read -r x y w h; echo "$((x + w / 2)) $((y + h / 2))"; }; }

# The entry fields silver and the wires orange where the window drew them,
# the last wire at the picture's lower right; `pixel X Y` (the caller's)
# gives the colour at a point of the form's design, scaled as drawn.
check_drawn() {
  check "N field" "$(pixel 95 35)" "srgb(192,192,192)"
  check "D field" "$(pixel 95 60)" "srgb(192,192,192)"
  check "B field" "$(pixel 95 85)" "srgb(192,192,192)"
  check "L field" "$(pixel 95 145)" "srgb(192,192,192)"
  check "a wire at the top" "$(pixel 286 40)" "srgb(255,102,51)"
  check "the last wire at the bottom" "$(pixel 388 219)" "srgb(255,102,51)"
}
