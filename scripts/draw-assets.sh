#!/bin/sh
# Draws the window's picture, its two icons and the launcher's icon into
# ui/assets with ImageMagick and rsvg-convert.
# The results are committed; run this again only to change a drawing.
set -eu
out="$(dirname "$0")/../ui/assets"
orange='#FF6633'
tile=$(mktemp --suffix=.png)
trap 'rm -f "$tile"' EXIT

# The ground: light grey, finely dotted.
convert -size 3x3 xc:'#C8C8C8' -fill '#9C9C9C' -draw 'point 1,1' "$tile"

# The coil in cross-section: the former, six turns cut through along its top
# and bottom edges, D measured between the wire centres, B across the former.
left=16 right=220 top=44 bottom=214 radius=17
circles=""
for i in 0 1 2 3 4 5; do
  x=$((left + radius + 2 * radius * i))
  circles="$circles circle $x,$top $((x + radius)),$top circle $x,$bottom $((x + radius)),$bottom"
done
arrow_x=$((left + 3 * radius))  # centre of the second circle
arrow_y=$((top + (bottom - top) / 3))
convert -size 236x259 tile:"$tile" \
  -fill '#DCDCDC' -stroke black -strokewidth 4 -draw "rectangle $left,$top $right,$bottom" \
  -fill "$orange" -stroke black -strokewidth 2 -draw "$circles" \
  -stroke black -strokewidth 1 \
  -draw "line $arrow_x,$((top + 1)) $arrow_x,$((bottom - 1))" \
  -fill black \
  -draw "polygon $arrow_x,$top $((arrow_x - 4)),$((top + 12)) $((arrow_x + 4)),$((top + 12))" \
  -draw "polygon $arrow_x,$bottom $((arrow_x - 4)),$((bottom - 12)) $((arrow_x + 4)),$((bottom - 12))" \
  -draw "line $((left + 3)),$arrow_y $((right - 3)),$arrow_y" \
  -draw "polygon $((left + 3)),$arrow_y $((left + 15)),$((arrow_y - 4)) $((left + 15)),$((arrow_y + 4))" \
  -draw "polygon $((right - 3)),$arrow_y $((right - 15)),$((arrow_y - 4)) $((right - 15)),$((arrow_y + 4))" \
  -stroke none -font Liberation-Serif -pointsize 44 \
  -draw "text $((arrow_x + 10)),$((bottom - 30)) 'D'" \
  -draw "text $(((left + right) / 2 + 10)),$((arrow_y + 46)) 'B'" \
  -type Palette -colors 256 -compress None BMP3:"$out/coil.bmp"

# The window's icon: the same coil, small.
convert -size 32x32 xc:none \
  -fill '#C0C0C0' -stroke black -strokewidth 2 -draw 'rectangle 3,9 28,23' \
  -fill "$orange" -stroke black -strokewidth 1 \
  -draw 'circle 7,9 11,9 circle 15,9 19,9 circle 23,9 27,9 circle 7,23 11,23 circle 15,23 19,23 circle 23,23 27,23' \
  -colors 16 -define png:bit-depth=4 -define png:color-type=3 PNG8:"$out/zavit.png"

# The application's icon: a wound helix with the letter L.
convert -size 32x32 xc:none \
  -fill '#000080' -stroke none -draw 'roundrectangle 0,0 31,31 5,5' \
  -fill none -stroke "$orange" -strokewidth 2 \
  -draw 'ellipse 9,16 3,9 0,360 ellipse 15,16 3,9 0,360 ellipse 21,16 3,9 0,360' \
  -stroke white -strokewidth 3 -draw 'line 25,6 25,26 line 25,26 30,26' \
  -colors 16 -define png:bit-depth=4 -define png:color-type=3 PNG8:"$out/MAINICON.png"

# The launcher's icon: the application's icon drawn as a scalable picture,
# and rendered at each size that desktops ask for.
launcher="$out/launcher"
mkdir -p "$launcher"
cat >"$launcher/zavit.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 32 32">
  <rect x="0.5" y="0.5" width="31" height="31" rx="5" fill="#000080"/>
  <g fill="none" stroke="$orange" stroke-width="2">
    <ellipse cx="7" cy="16" rx="3" ry="9"/>
    <ellipse cx="13" cy="16" rx="3" ry="9"/>
    <ellipse cx="19" cy="16" rx="3" ry="9"/>
  </g>
  <path d="M25.5 6V25.5H30" fill="none" stroke="#FFFFFF" stroke-width="3"/>
</svg>
SVG
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$launcher/zavit.svg" | convert - -strip "$launcher/zavit-$size.png"
done
