#!/bin/sh
# SPDX-License-Identifier: MIT
# Draws the window's picture and its two icons into ui/assets with ImageMagick,
# each at its own size and again at twice the resolution ("name@2x.ext"),
# which Qt shows on a screen of two device pixels to the pixel, and the
# launcher's icon, scalable and at each size that desktops ask for, with
# rsvg-convert, and the Windows program's icon files made of those renderings.
# The results are committed; run this again only to change a drawing.
set -eu
out="$(dirname "$0")/../ui/assets"
orange='#FF6633'
tile=$(mktemp --suffix=.png)
trap 'rm -f "$tile"' EXIT

# coil SCALE FILE: the picture, 236 x 259 pixels at scale 1.
coil() {
  s=$1
  # The ground: light grey, finely dotted.
  convert -size $((3 * s))x$((3 * s)) xc:'#C8C8C8' -fill '#9C9C9C' \
    -draw "rectangle $s,$s $((2 * s - 1)),$((2 * s - 1))" "$tile"

  # The coil in cross-section: the former, six turns cut through along its
  # top and bottom edges, D measured between the wire centres, B across the
  # former.
  left=$((16 * s)) right=$((220 * s)) top=$((44 * s)) bottom=$((214 * s)) radius=$((17 * s))
  circles=""
  for i in 0 1 2 3 4 5; do
    x=$((left + radius + 2 * radius * i))
    circles="$circles circle $x,$top $((x + radius)),$top circle $x,$bottom $((x + radius)),$bottom"
  done
  arrow_x=$((left + 3 * radius))  # centre of the second circle
  arrow_y=$((top + (bottom - top) / 3))
  convert -size $((236 * s))x$((259 * s)) tile:"$tile" \
    -fill '#DCDCDC' -stroke black -strokewidth $((4 * s)) -draw "rectangle $left,$top $right,$bottom" \
    -fill "$orange" -stroke black -strokewidth $((2 * s)) -draw "$circles" \
    -stroke black -strokewidth "$s" \
    -draw "line $arrow_x,$((top + s)) $arrow_x,$((bottom - s))" \
    -fill black \
    -draw "polygon $arrow_x,$top $((arrow_x - 4 * s)),$((top + 12 * s)) $((arrow_x + 4 * s)),$((top + 12 * s))" \
    -draw "polygon $arrow_x,$bottom $((arrow_x - 4 * s)),$((bottom - 12 * s)) $((arrow_x + 4 * s)),$((bottom - 12 * s))" \
    -draw "line $((left + 3 * s)),$arrow_y $((right - 3 * s)),$arrow_y" \
    -draw "polygon $((left + 3 * s)),$arrow_y $((left + 15 * s)),$((arrow_y - 4 * s)) $((left + 15 * s)),$((arrow_y + 4 * s))" \
    -draw "polygon $((right - 3 * s)),$arrow_y $((right - 15 * s)),$((arrow_y - 4 * s)) $((right - 15 * s)),$((arrow_y + 4 * s))" \
    -stroke none -font Liberation-Serif -pointsize $((44 * s)) \
    -draw "text $((arrow_x + 10 * s)),$((bottom - 30 * s)) 'D'" \
    -draw "text $(((left + right) / 2 + 10 * s)),$((arrow_y + 46 * s)) 'B'" \
    -type Palette -colors 256 -compress None BMP3:"$2"
}

# window_icon SCALE FILE: the window's icon, the same coil small; 32 x 32 at
# scale 1.
window_icon() {
  s=$1 circles=""
  for x in 7 15 23; do
    for y in 9 23; do
      circles="$circles circle $((x * s)),$((y * s)) $(((x + 4) * s)),$((y * s))"
    done
  done
  convert -size $((32 * s))x$((32 * s)) xc:none \
    -fill '#C0C0C0' -stroke black -strokewidth $((2 * s)) -draw "rectangle $((3 * s)),$((9 * s)) $((28 * s)),$((23 * s))" \
    -fill "$orange" -stroke black -strokewidth "$s" -draw "$circles" \
    -colors 16 -define png:exclude-chunks=date,time -define png:bit-depth=4 -define png:color-type=3 PNG8:"$2"
}

# application_icon SCALE FILE: a wound helix with the letter L; 32 x 32 at
# scale 1.
application_icon() {
  s=$1
  convert -size $((32 * s))x$((32 * s)) xc:none \
    -fill '#000080' -stroke none -draw "roundrectangle 0,0 $((32 * s - 1)),$((32 * s - 1)) $((5 * s)),$((5 * s))" \
    -fill none -stroke "$orange" -strokewidth $((2 * s)) \
    -draw "ellipse $((9 * s)),$((16 * s)) $((3 * s)),$((9 * s)) 0,360" \
    -draw "ellipse $((15 * s)),$((16 * s)) $((3 * s)),$((9 * s)) 0,360" \
    -draw "ellipse $((21 * s)),$((16 * s)) $((3 * s)),$((9 * s)) 0,360" \
    -stroke white -strokewidth $((3 * s)) -draw "line $((25 * s)),$((6 * s)) $((25 * s)),$((26 * s)) line $((25 * s)),$((26 * s)) $((30 * s)),$((26 * s))" \
    -colors 16 -define png:exclude-chunks=date,time -define png:bit-depth=4 -define png:color-type=3 PNG8:"$2"
}

coil 1 "$out/coil.bmp"
coil 2 "$out/coil@2x.bmp"
window_icon 1 "$out/zavit.png"
window_icon 2 "$out/zavit@2x.png"
application_icon 1 "$out/MAINICON.png"
application_icon 2 "$out/MAINICON@2x.png"

# The launcher's icon: the application's icon drawn as a scalable picture,
# and rendered at each size that desktops ask for.
launcher="$out/launcher"
mkdir -p "$launcher"
# The three turns and the L, on a ground of 32 x 32.
turns_and_l="  <g fill=\"none\" stroke=\"$orange\" stroke-width=\"2\">
    <ellipse cx=\"7\" cy=\"16\" rx=\"3\" ry=\"9\"/>
    <ellipse cx=\"13\" cy=\"16\" rx=\"3\" ry=\"9\"/>
    <ellipse cx=\"19\" cy=\"16\" rx=\"3\" ry=\"9\"/>
  </g>
  <path d=\"M25.5 6V25.5H30\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"3\"/>"
cat >"$launcher/zavit.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 32 32">
  <rect x="0.5" y="0.5" width="31" height="31" rx="5" fill="#000080"/>
$turns_and_l
</svg>
SVG
# The same for a launcher that cuts its own shape (the web page's "maskable"
# icon): the ground to every edge, the drawing within the middle circle
# that any shape keeps.
cat >"$launcher/zavit-maskable.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 32 32">
  <rect width="32" height="32" fill="#000080"/>
  <g transform="translate(16 16) scale(0.6) translate(-16 -16)">
$turns_and_l
  </g>
</svg>
SVG
rsvg-convert -w 512 -h 512 "$launcher/zavit-maskable.svg" | convert - -strip "$out/zavit-maskable.png"
rm "$launcher/zavit-maskable.svg"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$launcher/zavit.svg" | convert - -strip "$launcher/zavit-$size.png"
done

# The Windows program's icons, each one file with every rendering: the
# window's own at its size and twice that, and the application's (what
# Explorer, the taskbar and the Start menu show) with the launcher's
# renderings for their sizes between.
convert "$out/zavit.png" "$out/zavit@2x.png" "$out/zavit.ico"
convert "$launcher/zavit-16.png" "$out/MAINICON.png" "$launcher/zavit-48.png" "$out/MAINICON@2x.png" \
  "$launcher/zavit-256.png" "$out/MAINICON.ico"
