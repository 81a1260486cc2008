#!/bin/sh
# SPDX-License-Identifier: MIT
# The real window on screens of 120, 144 and 192 dots per inch (Xft.dpi, as a
# desktop sets it), under Xvfb on the xcb platform: the window and every
# control grow together, nothing falls outside the client area, the controls
# are drawn where they grew to, and at twice the resolution the picture is its
# own rendering at that resolution, pixel for pixel. Then on two screens of
# one and two device pixels to the pixel, the window moved between them: the
# picture is the rendering for the screen that it is on.
# Usage: high_dpi_test.sh path/to/zavit
# ZAVIT_TEST_PATIENCE=N waits N times as long for the window, for a program
# that runs under an emulator.
set -eu
zavit=$(realpath "$1")
here=$(dirname "$0")
picture="$here/../../ui/assets/coil.bmp"
picture_2x="$here/../../ui/assets/coil@2x.bmp"
xvfb_screen=1600x1200x24
xvfb_options=-noreset  # keeps the root window's resources between clients
. "$here/xvfb-session.sh"
. "$here/a11y-session.sh"
pid=""
trap 'stop_process "$pid"; stop_a11y; stop_x' EXIT
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_SCALE_FACTOR_ROUNDING_POLICY
. "$here/../checks.sh"
needs xdotool xwininfo xrandr import compare convert timeout

# scaled N: N designed pixels in device pixels, rounded down; rounded N:
# the same, rounded half up.
scaled() { echo $(($1 * dpi / 96)); }
rounded() { echo $((($1 * dpi + 48) / 96)); }

# pixel X Y: the colour of the window's pixel at designed X, Y.
pixel() { convert "$shot" -format "%[pixel:p{$(scaled "$1"),$(scaled "$2")}]" info:; }

start_a11y
shot="$a11y_dir/window.png"
for dpi in 120 144 192; do
  scenario="$dpi dpi"
  start_x bare
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi"
  "$zavit" 2>/dev/null &
  pid=$!
  window=$(timeout "$((10 * ${ZAVIT_TEST_PATIENCE:-1}))" xdotool search --sync --onlyvisible --name '^Zavit$' | head -n 1) || true
  if [ -z "$window" ]; then
    fail "no window was mapped"
  else
    # The window: the designed 435 x 300 at 206, 100, scaled.
    info=$(xwininfo -id "$window")
    size="$(echo "$info" | sed -n 's/.*Width: *//p')x$(echo "$info" | sed -n 's/.*Height: *//p')"
    place="$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p'),$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')"
    check "window size" "$size" "$(rounded 435)x$(rounded 300)"
    check "window place" "$place" "$(rounded 206),$(rounded 100)"

    # The controls, as the accessibility bridge reports them, inside the
    # window. The layout is read on its own first: through a pipe, a bridge
    # that reported nothing would leave nothing outside.
    if layout=$(a11y layout "$pid") && [ "$(echo "$layout" | wc -l)" -gt 1 ]; then
      outside=$(echo "$layout" | awk '
        NR == 1 { fx = $1; fy = $2; fr = $1 + $3; fb = $2 + $4; next }
        $1 < fx || $2 < fy || $1 + $3 > fr || $2 + $4 > fb { $1 = $2 = $3 = $4 = ""; print }')
      check "every control inside the window" "$outside" ""
    else
      fail "the accessibility bridge gave no layout of the window"
    fi

    # Drawn where they grew to: the entry fields silver, the wires orange,
    # the last one at the picture's lower right.
    sleep 0.3
    import -window "$window" "$shot"
    check_drawn
    if [ "$dpi" = 192 ]; then
      case "$(xprop -id "$window" _NET_WM_ICON)" in
        *"Icon (64 x 64)"*) echo "ok ($scenario): the icon at twice the resolution" ;;
        *) fail "no icon at twice the resolution" ;;
      esac
      convert "$shot" -crop "472x518+$(scaled 185)+$(scaled 5)" +repage "$a11y_dir/picture.png"
      differing=$(compare -metric AE "$a11y_dir/picture.png" "$picture_2x" null: 2>&1 || true)
      check "the picture is its rendering at twice the resolution" "$differing" 0
    fi
  fi
  stop_process "$pid"
  pid=""
  stop_x
done

# shown_as X Y W H FILE: how many of the window's device pixels at X, Y,
# W x H differ from FILE's at 0, 0, once none do or after 20 shots.
shown_as() {
  for _ in $(seq 20); do
    import -window "$window" "$shot"
    convert "$shot" -crop "$3x$4+$1+$2" +repage "$a11y_dir/shown.png"
    convert "$5" -crop "$3x$4+0+0" +repage "$a11y_dir/expected.png"
    differing=$(compare -metric AE "$a11y_dir/shown.png" "$a11y_dir/expected.png" null: 2>&1 || true)
    [ "$differing" = 0 ] && break
    pause 2
  done
  echo "$differing"
}

# Two monitors of the one Xvfb screen side by side, each 800 pixels wide:
# Qt takes the first as it is and the second at twice its scale. Qt on X
# keeps the window's size in device pixels as it crosses to the second, so
# there the window shows the upper left quarter of itself, the picture's left
# edge in its last 65 columns.
scenario="two screens"
start_x bare
xrandr --setmonitor left 800/211x1200/317+0+0 screen >/dev/null
xrandr --setmonitor right 800/211x1200/317+800+0 none >/dev/null
QT_SCREEN_SCALE_FACTORS="left=1;right=2" "$zavit" 2>/dev/null &
pid=$!
window=$(timeout "$((10 * ${ZAVIT_TEST_PATIENCE:-1}))" xdotool search --sync --onlyvisible --name '^Zavit$' | head -n 1) || true
if [ -z "$window" ]; then
  fail "no window was mapped"
else
  check "the picture on the first screen" "$(shown_as 185 5 236 259 "$picture")" 0
  xdotool windowmove "$window" 1000 100
  check "the picture moved to the second screen" "$(shown_as 370 10 65 290 "$picture_2x")" 0
  xdotool windowmove "$window" 206 100
  check "the picture moved back to the first screen" "$(shown_as 185 5 236 259 "$picture")" 0
fi
stop_process "$pid"
pid=""
stop_x
finish
