#!/bin/sh
# SPDX-License-Identifier: MIT
# The real window under Xvfb on the xcb platform, driven by real X input:
# once on a bare server and once under a window manager that adds a frame.
# Usage: real_window_test.sh path/to/zavit
#        real_window_test.sh command that starts zavit...
# ZAVIT_TEST_PATIENCE=N waits N times as long at every step, for a program
# that runs under an emulator.
set -eu
if [ $# -eq 1 ]; then set -- "$(realpath "$1")"; fi
here=$(dirname "$0")
. "$here/xvfb-session.sh"
trap stop_x EXIT
export QT_QPA_PLATFORM=xcb
. "$here/../checks.sh"
needs xdotool xwininfo xclip wmctrl openbox timeout
. "$here/desktop_entry.sh"

# The program's window other than the main one, if one is open.
box() { root_windows _NET_CLIENT_LIST | grep -vx "$main" | head -n 1; }

# start_program command...: starts it in the background (pid) and waits for
# its window (window; empty if none was mapped).
start_program() {
  "$@" 2>/dev/null &
  pid=$!
  window=$(timeout "$((10 * patience))" xdotool search --sync --onlyvisible --name '^Zavit$' | head -n 1) || true
}

# The window's client area on the screen: client_x and client_y.
client_origin() {
  client_x=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
  client_y=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
}

# The text of L, copied to the clipboard; empty if none was copied.
result_text() {
  xclip -selection clipboard -i /dev/null
  xdotool mousemove "$((client_x + 75))" "$((client_y + 145))" click 1
  pause 2
  xdotool key ctrl+a ctrl+c
  pause 2
  timeout "$((5 * patience))" xclip -o -selection clipboard 2>/dev/null || true
}

# N typed anew over its old text.
type_n() {
  xdotool mousemove "$((client_x + 75))" "$((client_y + 35))" click 1
  pause 2
  xdotool key ctrl+a
  xdotool type "$1"
}

# enter_on_the_button B|L key: N changed, then Tab from B (or Shift+Tab from
# L) to the button and the key (Return, KP_Enter), four times over: L stays
# as N = 10 gave it, and Space on the button still calculates after. N is 10
# and L its result again after.
enter_on_the_button() {
  for n in 20 30 40 50; do
    type_n "$n"
    if [ "$1" = B ]; then
      xdotool mousemove "$((client_x + 75))" "$((client_y + 85))" click 1
      pause 2
      xdotool key Tab
    else
      xdotool mousemove "$((client_x + 75))" "$((client_y + 145))" click 1
      pause 2
      xdotool key shift+Tab
    fi
    pause 2
    xdotool key "$2"
    pause 2
  done
  check "L after $2 on the button, from $1, four times over" "$(result_text)" 3.4970
  xdotool key shift+Tab space
  pause 2
  check "L after Space on the button, after $2" "$(result_text)" 87.4249
  type_n 10
  xdotool mousemove "$((client_x + 92))" "$((client_y + 115))" click 1
  pause 2
}

# B emptied and the button clicked: the failure box's id in box, or empty if
# none opened.
open_failure_box() {
  client_origin
  xdotool mousemove "$((client_x + 75))" "$((client_y + 85))" click 1
  pause 2
  xdotool key ctrl+a BackSpace
  xdotool mousemove "$((client_x + 92))" "$((client_y + 115))" click 1
  box=$(wait_for_box)
}

# The failure box under the window manager: B emptied and the button
# clicked, the box read, closed with Return; the button has the focus again,
# so Space opens it again, and Escape closes it. B is given back after.
failure_box() {
  open_failure_box
  if [ -z "$box" ]; then
    fail "no failure box"
    return
  fi
  pause 3  # let the window manager place it and give it the focus
  check "the box's caption" "$(xprop -id "$box" WM_NAME | sed -n 's/.*= *//p')" '"zavit"'
  check "the box is transient for the window" "$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*# *//p')" "$main"
  check "the box is above the window" "$(stacked "$main" "$box")" "$main $box "
  # Opened over the window: the box's centre within a tenth of the window's
  # size of the window's centre.
  frame=$(outer_frame "$window")
  # shellcheck disable=SC2046 # the numbers, as words
  set -- $(centre "$frame") $(centre "$(outer_frame "$box")") $(echo "$frame" | tr ',x' '  ')
  dx=$(($3 - $1)) dy=$(($4 - $2))
  if [ "${dx#-}" -le $(($7 / 10)) ] && [ "${dy#-}" -le $(($8 / 10)) ]; then
    echo "ok ($scenario): the box is centred over the window (off by $dx, $dy)"
  else
    fail "the box's centre $3,$4 is not over the window's centre $1,$2"
  fi
  check "the box has the focus" "$(active_window)" "$box"
  # A click on the window, which raises it, leaves the box above it.
  xdotool mousemove "$((client_x + 300))" "$((client_y + 250))" click 1
  pause 3
  check "the box is above the window after a click on it" "$(stacked "$main" "$box")" "$main $box "
  check "the box keeps the focus" "$(active_window)" "$box"
  # _MOTIF_WM_HINTS: flags, functions, decorations; neither asks for a
  # minimise or maximise button.
  # shellcheck disable=SC2046 # the hints, as words
  set -- $(xprop -id "$box" _MOTIF_WM_HINTS | sed -n 's/.*= *//p' | tr -d ',')
  if [ $# -lt 3 ]; then
    fail "the box has no _MOTIF_WM_HINTS, so nothing says which buttons it asks for"
  else
    check "the box asks for no minimise or maximise button" \
      "$(($2 & 0x19)) $(($3 & 0x61))" "0 0"
  fi
  check "the window manager lets no one maximise the box" \
    "$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS | grep -c MAXIMIZE)" 0

  xdotool key Return
  wait_for_no_box || fail "Return did not close the box"
  check "the window is active after Return" "$(active_window)" "$main"
  xdotool key space
  box=$(wait_for_box)
  if [ -z "$box" ]; then
    fail "Space on the button did not open the box again"
  else
    pause 3
    xdotool key Escape
    wait_for_no_box || fail "Escape did not close the box"
    check "the window is active after Escape" "$(active_window)" "$main"
  fi
  xdotool mousemove "$((client_x + 75))" "$((client_y + 85))" click 1
  pause 2
  xdotool type 5
}

# run_scenario name bare|window-manager command...
run_scenario() {
  name=$1 wm=$2
  scenario=$name
  shift 2
  start_x "$wm"
  start_program "$@"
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
  check "the window's class is the desktop entry's StartupWMClass" "$(wm_class "$window")" "${startup_wm_class:-none}"

  # A real click on "Izracunaj L", then the result field's text via the clipboard.
  client_origin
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

  if [ "$wm" != bare ]; then
    enter_on_the_button B Return
    enter_on_the_button L KP_Enter
    main=$(hex_id "$window")
    failure_box
    # The same with the window in the middle of the screen, where a box of
    # its own would be covered entirely.
    wmctrl -r Zavit -e 0,420,260,-1,-1
    pause 3
    scenario="$name, window in the middle"
    failure_box
    scenario=$name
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

# The program under a long name, a link of its own or a copy, started
# under the window manager: the failure box's caption is the title (the
# name cut before its first ".", its first character kept and the rest in
# lower case) cut to 63 characters, and the window's class is still the
# desktop entry's.
long_name() {
  scenario="a long name"
  dir=$(mktemp -d)
  long="$dir/ZAVIT_KALKULATOR_INDUKTIVNOSTI_JEDNOSLOJNE_VAZDUSNE_ZAVOJNICE_S_DUGIM_IMENOM.EXE"
  ln "$1" "$long" 2>/dev/null || cp "$1" "$long"
  start_x openbox
  start_program "$long"
  if [ -z "$window" ]; then
    fail "no window was mapped"
  else
    pause 3
    main=$(hex_id "$window")
    check "the window's class is the desktop entry's StartupWMClass" "$(wm_class "$window")" "${startup_wm_class:-none}"
    open_failure_box
    if [ -z "$box" ]; then
      fail "no failure box"
    else
      check "the box's caption" "$(xprop -id "$box" WM_NAME | sed -n 's/.*= *//p')" \
        '"Zavit_kalkulator_induktivnosti_jednoslojne_vazdusne_zavojnice_s"'
    fi
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
  stop_x
  rm -rf "$dir"
}

run_scenario "bare X server" bare "$@"
run_scenario "window manager" openbox "$@"
# Only for a program given as its file.
if [ $# -eq 1 ]; then long_name "$1"; fi
finish
