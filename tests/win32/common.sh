# SPDX-License-Identifier: MIT
# Sourced by the window tests of the Windows program, after wine-session.sh:
# the program started and found, its controls by their names in the layout
# table ($layout), real X input on them, and the probe's readings.
#   start_program PATH   starts it (pid, image); main is its window's handle,
#                        main_line the probe's line of it, window its X window
#   check_controls       every control against the table, at $scale times
#                        the designed size
# shellcheck disable=SC2154 # win32_dir: this folder, as the test that sources this says
# shellcheck source=SCRIPTDIR/../checks.sh
. "$win32_dir/../checks.sh"
needs xdotool xprop xwininfo wmctrl
scale=${scale:-1}
pid="" image="" main="" main_line="" window=""
# shellcheck disable=SC2154 # layout: the table, as the test that sources this says
rows=$(grep -v '^#' "$layout")

# field LINE NAME: the value of NAME=... in a line of the probe's, a text
# with its quotes.
field() { printf '%s\n' "$1" | sed -nE 's/.* '"$2"'=("([^"\\]|\\.)*"|[^ ]*).*/\1/p'; }
unquoted() { printf '%s\n' "$1" | sed -E 's/^"(.*)"$/\1/; s/\\(.)/\1/g'; }

# row NAME: the table's row of a control; index NAME: its place in the
# table, from 1; name_at N: the name of the Nth.
row() { printf '%s\n' "$rows" | awk -F'\t' -v name="$1" '$1 == name'; }
index() { printf '%s\n' "$rows" | awk -F'\t' -v name="$1" '$1 == name { print NR }'; }
name_at() { printf '%s\n' "$rows" | sed -n "$1p" | cut -f1; }

main_line() { probe windows "$image" | grep "^window $main "; }

start_program() {
  image=$(basename "$1")
  wine_run "$1" </dev/null 2>/dev/null &
  pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Zavit$' | head -n 1) || true
  main=""
  if [ -z "$window" ]; then
    fail "no window was mapped"
    return
  fi
  pause 5
  main=$(probe windows "$image" | grep ' visible=1 ' | grep ' title="Zavit" ' | head -n 1 | cut -d' ' -f2)
  [ -n "$main" ] || fail "the probe finds no window of $image"
  main_line=$(main_line)
}

stop_program() {
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}

# The program ends when its window is closed from the window manager, with
# exit code 0.
closed() {
  wmctrl -i -c "$window"
  code=0
  timeout 20 sh -c "while kill -0 $pid 2>/dev/null; do sleep 0.05; done" || fail "closing the window did not end the program"
  wait "$pid" || code=$?
  pid=""
  check "exit code after closing" "$code" 0
}

# The program's other visible window, if one is open.
box() { probe windows "$image" | grep ' visible=1 ' | grep -v "^window $main " | head -n 1 | cut -d' ' -f2; }
# The box's message: its one static control with a text.
box_message() { unquoted "$(field "$(probe controls "$1" | grep 'class="Static"' | grep -v ' text="" ' | head -n 1)" text)"; }

text_of() { unquoted "$(field "$(probe controls "$main" | sed -n "$(index "$1")p")" text)"; }
wait_for_text() {
  for _ in $(seq 15); do
    [ "$(text_of "$1")" = "$2" ] && return 0
    pause 2
  done
}

# The control that has the keyboard focus, by its name in the table.
focused() {
  focus=$(field "$(probe focus "$main")" focus)
  at=$(probe controls "$main" | awk -v handle="$focus" '$2 == handle { print NR }')
  if [ -n "$at" ]; then name_at "$at"; else echo "none ($focus)"; fi
}

# A real click in the middle of a control.
click_control() {
  # shellcheck disable=SC2046 # the numbers, as words
  set -- $(row "$1" | cut -f3-6 | tr '\t' ' ') $(field "$main_line" client | tr ',' ' ')
  xdotool mousemove "$(($5 + ($1 + $3 / 2) * scale))" "$(($6 + ($2 + $4 / 2) * scale))" click 1
  pause 2
}

# set_field NAME TEXT: the field's text replaced by typing.
set_field() {
  click_control "$1"
  xdotool key End shift+Home BackSpace
  [ -z "$2" ] || xdotool type -- "$2"
  wait_for_text "$1" "$2" || true
}

# Every control against its row in the table, in creation order, which is
# the stacking order from the top (the order in which Tab takes them):
# class, place and size, text, Tab stop, font, and what the entry fields and
# the button must not have.
check_controls() {
  controls=$(probe controls "$main")
  check "the number of controls" "$(printf '%s\n' "$controls" | grep -c '^control ')" "$(printf '%s\n' "$rows" | wc -l)"
  n=0
  # Read at "|": at a tab, read would take two tabs for one.
  while IFS='|' read -r name kind left top width height text _; do
    n=$((n + 1))
    line=$(printf '%s\n' "$controls" | sed -n "${n}p")
    case $kind in
      picture) class=Static font="" tabstop=0 ;;
      # Arial stands in for the raster face "System", which does not scale.
      label) class=Static font="Arial -13" tabstop=0 ;;
      "caption box") class=Static font="Arial -11" tabstop=0 ;;
      "entry field") class=Edit font="Arial -11" tabstop=1 ;;
      "push button") class=Button font="Arial -13" tabstop=1 ;;
      *) fail "$name: a kind the test does not know: $kind"; continue ;;
    esac
    # shellcheck disable=SC2086 # the face and the height, as two words
    set -- $font
    [ -z "$font" ] || font="$1 $(($2 * scale))"
    actual_font="$(unquoted "$(field "$line" font)") $(field "$line" height)"
    [ -n "$font" ] || actual_font=""
    rect=$(field "$line" rect)
    width=$((width * scale))
    # A label is as wide as its text in its font (the in-process suite
    # measures it), not as the table.
    if [ "$kind" = label ]; then
      rect=$(echo "$rect" | awk -F, '{ print $1 "," $2 ",*," $4 }')
      width="*"
    fi
    check "$name" \
      "$(unquoted "$(field "$line" class)") $rect \"$(unquoted "$(field "$line" text)")\" tabstop=$(field "$line" tabstop) default=$(field "$line" default) readonly=$(field "$line" readonly) font=$actual_font visible=$(field "$line" visible)" \
      "$class $((left * scale)),$((top * scale)),$width,$((height * scale)) \"$text\" tabstop=$tabstop default=0 readonly=0 font=$font visible=1"
    if [ "$kind" = "entry field" ]; then
      limit=$(field "$line" limit)
      # No limit of our own: Wine's default (30000) or Windows' (32767), or more.
      if [ "${limit:-0}" -ge 30000 ]; then echo "ok ($scenario): $name takes $limit characters"; else fail "$name takes only $limit characters"; fi
    fi
  done <<EOF
$(printf '%s\n' "$rows" | tr '\t' '|')
EOF
}

# The icons of a box: its static controls that show an icon (SS_ICON).
icons() {
  probe controls "$1" | grep 'class="Static"' | while read -r line; do
    style=$(field "$line" style)
    [ $((style & 0x1f)) -ne 3 ] || echo "$line"
  done | wc -l
}
