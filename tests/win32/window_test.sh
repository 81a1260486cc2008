#!/bin/sh
# SPDX-License-Identifier: MIT
# The Windows program's window under Wine, on Xvfb under openbox, driven by
# real X input and read by the probe as an accessibility tool reads it: what
# only a real session shows: the frame and its stacking, every control
# against the layout table, a real click, the failure box above the window,
# the title rule under another name, and the exit code.
# Usage: window_test.sh Zavit.exe probe.exe PREFIX layout.tsv
set -eu
zavit=$(realpath "$1")
wine_probe=$(realpath "$2")
prefix=$3
layout=$4
here=$(dirname "$0")
win32_dir=$here
. "$here/wine-session.sh"
. "$here/common.sh"
scratch=""
trap 'stop_program; stop_wine; [ -z "$scratch" ] || rm -rf "$scratch"' EXIT

# The window as it opens, at 96 dots per inch.
opened() {
  # The frame that a user sees (DWM's extended frame bounds): Windows 10
  # and 11 put unseen resizing borders around it, inside GetWindowRect's
  # rectangle; Wine has none, so the two are one. With Decorated=N Wine
  # asks the window manager for no frame of its own and draws the Windows
  # frame (borders and caption) inside the X window: the X window is the
  # Windows outer frame, and the window manager adds nothing around it.
  check "outer frame as seen" "$(field "$main_line" frame)" "206,100,435,300"
  check "outer frame (GetWindowRect)" "$(field "$main_line" rect)" "206,100,435,300"
  check "outer frame (the X window)" "$(outer_frame "$window")" "206,100 435x300"
  check "no frame of the window manager's" "$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p')" "0, 0, 0, 0"
  check "kept on top (WS_EX_TOPMOST)" "$(field "$main_line" topmost)" 1
  case "$(xprop -id "$window" _NET_WM_STATE)" in
    *_NET_WM_STATE_ABOVE*) echo "ok ($scenario): kept on top (_NET_WM_STATE_ABOVE)" ;;
    *) fail "the window does not ask to be kept on top" ;;
  esac
  # The window's icons, as Wine gives them to the desktop.
  check "the window's icons" "$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')" "Icon (16 x 16) Icon (32 x 32) "
  check_controls
  # The window's frame resized: nothing inside moves or grows.
  before=$(probe controls "$main" | cut -d' ' -f5)
  wmctrl -i -r "$window" -e 0,206,100,700,500
  pause 5
  check "the frame resized" "$(outer_frame "$window")" "206,100 700x500"
  check "resizing moves nothing" "$(probe controls "$main" | cut -d' ' -f5)" "$before"
  wmctrl -i -r "$window" -e 0,206,100,435,300
  pause 5
}

# A real click on the button, typed into the fields with real keys: N, D,
# B, what Edit4 holds before, what it holds after, and the failure box's
# message or "-" for none. The click's cases, the keys and the Tab order
# are the in-process suite's (window_in_process_test.cpp).
clicks() {
  while IFS='|' read -r n d b before after message; do
    set_field Edit1 "$n"
    set_field Edit2 "$d"
    set_field Edit3 "$b"
    set_field Edit4 "$before"
    scenario="$n, $d, $b"
    click_control IzracunajL
    if [ "$message" = - ]; then
      wait_for_text Edit4 "$after"
      check "the result" "$(text_of Edit4)" "$after"
      check "no failure box" "$(box)" ""
    else
      box=$(wait_for_box)
      if [ -z "$box" ]; then
        fail "no failure box"
      else
        check "the box's message" "$(box_message "$box")" "$message"
        xdotool key Return
        wait_for_no_box || fail "Return did not close the box"
      fi
      check "the result field keeps its text" "$(text_of Edit4)" "$after"
    fi
    check "the fields as typed" "$(text_of Edit1)|$(text_of Edit2)|$(text_of Edit3)" "$n|$d|$b"
    scenario=$1
  done <<EOF
10|5|5||3.4970|-
10|5|0|typed|typed|Floating point division by zero.
EOF
}

# Enter on the button, reached with Tab from B and with Shift+Tab from L
# after a click there, four times over with another N each time: L never
# changes, however often it comes, and Space then calculates.
enter_on_the_button() {
  set_field Edit2 5
  set_field Edit3 5
  for way in "Edit3 Tab" "Edit4 shift+Tab"; do
    # shellcheck disable=SC2086 # the field and the key, as two words
    set -- $way
    for enter in Return KP_Enter; do
      set_field Edit4 typed
      for n in 20 30 40 50; do
        scenario="$enter on the button after $2 from $1, N $n"
        set_field Edit1 "$n"
        click_control "$1"
        xdotool key "$2"
        pause 1
        check "the focus" "$(focused)" IzracunajL
        xdotool key "$enter"
        pause 2
        check "L is unchanged" "$(text_of Edit4)" typed
      done
      scenario="Space on the button after $enter"
      xdotool key space
      wait_for_text Edit4 87.4249
      check "the result" "$(text_of Edit4)" 87.4249
    done
  done
  set_field Edit1 10
  scenario="96 dpi"
}

# The failure box, opened by Space on the focused button: owned by the
# window, above it and centred on it, with the title as caption and the
# stop icon; the window disabled while it is open; closed by Return and by
# Escape, after which the window is active again with the focus on the
# button.
failure_box() {
  caption=$1
  set_field Edit3 0
  for close in Return Escape; do
    click_control Edit1
    for _ in 1 2 3; do xdotool key Tab; done
    pause 2
    check "the focus before the box" "$(focused)" IzracunajL
    xdotool key space
    box=$(wait_for_box)
    if [ -z "$box" ]; then
      fail "no failure box"
      return
    fi
    pause 3
    box_line=$(probe windows "$image" | grep "^window $box ")
    check "the box's caption" "$(field "$box_line" title)" "\"$caption\""
    check "the box is owned by the window (GW_OWNER)" "$(field "$box_line" owner)" "$main"
    main_line=$(main_line)
    check "the box is above the window" "$(($(field "$box_line" z) < $(field "$main_line" z)))" 1
    box_x=$(root_windows _NET_CLIENT_LIST | grep -vx "$(hex_id "$window")" | head -n 1)
    check "the box is above the window (X stacking)" "$(stacked "$(hex_id "$window")" "$box_x")" "$(hex_id "$window") $box_x "
    check "the window is disabled while the box is open" "$(field "$main_line" enabled)" 0
    check "the box has the focus" "$(field "$(probe focus "$main")" active)" "$box"
    check "the box's message" "$(box_message "$box")" "Floating point division by zero."
    check "an icon and one button, OK" "$(icons "$box") $(probe controls "$box" | grep 'class="Button"' | sed 's/.* text=\("[^"]*"\).*/\1/' | tr '\n' ' ')" '1 "OK" '
    # Centred where a user sees the two, on the X server. Wine's own record
    # of the box's place (GetWindowRect, the probe's rect) can go wrong on a
    # busy machine: the window manager's word of where it stands in the
    # frame that it has just put it in (0,0, a place in the frame, not on the
    # screen) may come in while Wine still takes the box for a child of the
    # screen, and Wine then keeps 0,0 while the box stays where it was put.
    # The in-process suite reads that record in the program.
    # shellcheck disable=SC2046 # the numbers, as words
    set -- $(outer_frame "$window" | tr ',x' '  ') $(outer_frame "$box_x" | tr ',x' '  ')
    dx=$(($5 + $7 / 2 - $1 - $3 / 2)) dy=$(($6 + $8 / 2 - $2 - $4 / 2))
    if [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]; then
      echo "ok ($scenario): the box is centred on the window (off by $dx, $dy)"
    else
      fail "the box's centre is $dx, $dy off the window's"
    fi
    # A click on the window, which the window manager would raise, leaves
    # the box above it and active.
    # shellcheck disable=SC2046 # the numbers, as words
    set -- $(field "$main_line" client | tr ',' ' ')
    xdotool mousemove "$(($1 + 300))" "$(($2 + 250))" click 1
    pause 3
    check "the box is above the window after a click on it" "$(stacked "$(hex_id "$window")" "$box_x")" "$(hex_id "$window") $box_x "
    check "the box is active after a click on the window" "$(field "$(probe focus "$main")" active)" "$box"
    xdotool key "$close"
    wait_for_no_box || fail "$close did not close the box"
    pause 3
    main_line=$(main_line)
    check "the window is enabled after $close" "$(field "$main_line" enabled)" 1
    check "the window is active after $close" "$(field "$(probe focus "$main")" active)" "$main"
    check "the focus is where it was after $close" "$(focused)" IzracunajL
  done
  set_field Edit3 5
}

scenario="96 dpi"
start_wine "$prefix"
start_program "$zavit"
if [ -n "$main" ]; then
  opened
  clicks "$scenario"
  enter_on_the_button
  failure_box Zavit
  closed
fi

# The same program as COIL.EXE: the failure box's caption is "Coil", the
# window's caption is still the form's.
scenario="as COIL.EXE"
scratch=$(mktemp -d "$prefix.XXXXXX")
cp "$zavit" "$scratch/COIL.EXE"
start_program "$scratch/COIL.EXE"
if [ -n "$main" ]; then
  check "the window's caption" "$(field "$main_line" title)" '"Zavit"'
  failure_box Coil
  closed
fi

stop_wine
scenario="the end"
check "Wine processes left running" "$(wine_left)" ""
finish
