#!/bin/sh
# SPDX-License-Identifier: MIT
# The Windows program's window on a screen of 192 dots per inch (the
# prefix's LogPixels, as Windows' display settings set it at 200%), under
# Wine on Xvfb under openbox: the outer frame and every control twice their
# designed size and place, a click on the grown button, the fields and the
# wires drawn where they grew to, the picture its own rendering at twice the
# resolution, pixel for pixel, and the icon drawn for it.
# Usage: high_dpi_test.sh Zavit.exe probe.exe PREFIX layout.tsv
set -eu
zavit=$(realpath "$1")
wine_probe=$(realpath "$2")
prefix=$3
layout=$4
here=$(dirname "$0")
picture_2x="$here/../../ui/assets/coil@2x.bmp"
win32_dir=$here
scale=2
xvfb_screen=1600x1200x24
. "$here/wine-session.sh"
. "$here/common.sh"
shot=""
trap 'stop_program; stop_wine; [ -z "$shot" ] || rm -f "$shot" "$shot.picture.png"' EXIT

# pixel X Y: the colour of the client area's pixel at designed X, Y.
pixel() { convert "$shot" -format "%[pixel:p{$((client_x + $1 * scale)),$((client_y + $2 * scale))}]" info:; }

scenario="192 dpi"
start_wine "$prefix" 192
start_program "$zavit"
if [ -n "$main" ]; then
  check "outer frame as seen" "$(field "$main_line" frame)" "412,200,870,600"
  check "outer frame (GetWindowRect)" "$(field "$main_line" rect)" "412,200,870,600"
  check "outer frame (the X window)" "$(outer_frame "$window")" "412,200 870x600"
  check_controls
  set_field Edit4 ""
  click_control IzracunajL
  wait_for_text Edit4 3.4970
  check "the result after a click on the grown button" "$(text_of Edit4)" 3.4970

  # The client area within the shot of the outer frame.
  # shellcheck disable=SC2046 # the numbers, as words
  set -- $(field "$main_line" rect | tr ',' ' ') $(field "$main_line" client | tr ',' ' ')
  client_x=$(($5 - $1)) client_y=$(($6 - $2))
  shot=$(mktemp "$prefix.XXXXXX.png")
  import -window "$window" "$shot"
  check_drawn
  convert "$shot" -crop "472x518+$((client_x + 185 * scale))+$((client_y + 5 * scale))" +repage "$shot.picture.png"
  differing=$(compare -metric AE "$shot.picture.png" "$picture_2x" null: 2>&1 || true)
  check "the picture is its rendering at twice the resolution" "$differing" 0
  case "$(xprop -id "$window" _NET_WM_ICON)" in
    *"Icon (64 x 64)"*) echo "ok ($scenario): the icon at twice the resolution" ;;
    *) fail "no icon at twice the resolution" ;;
  esac
  closed
fi

stop_wine
scenario="the end"
check "Wine processes left running" "$(wine_left)" ""
finish
