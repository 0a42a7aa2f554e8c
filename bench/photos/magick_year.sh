#!/usr/bin/env bash
# The month pictures of a year composed by ImageMagick alone, as a user
# would without the tool: each photo resized to cover the month box at the
# output resolution, cut around its centre, and composited onto a white
# page, written as PNG.
#
#   magick_year.sh PICTURE_FOLDER OUT_FOLDER DPI LEFT TOP WIDTH HEIGHT [PAGE_WIDTH PAGE_HEIGHT]
#
# PICTURE_FOLDER holds month01.jpg .. month12.jpg; the box and the page
# (455 x 465 without one) are in page pixels (96 to the inch), as a preset
# gives them. With COVER=1, cover.jpg is made a thirteenth page, covering
# the whole page as a wall calendar's cover does.
set -euo pipefail

pictures=$1 out=$2 dpi=$3 left=$4 top=$5 width=$6 height=$7 page_width=${8:-455} page_height=${9:-465}
scaled() { awk -v v="$1" -v dpi="$dpi" 'BEGIN { printf "%d", v * dpi / 96 + 0.5 }'; }
page_w=$(scaled "$page_width") page_h=$(scaled "$page_height")
box_w=$(scaled "$width") box_h=$(scaled "$height")
box_x=$(scaled "$left") box_y=$(scaled "$top")

for m in 01 02 03 04 05 06 07 08 09 10 11 12; do
  convert -size "${page_w}x${page_h}" xc:white \
    \( "$pictures/month$m.jpg" -resize "${box_w}x${box_h}^" -gravity center -extent "${box_w}x${box_h}" \) \
    -gravity northwest -geometry "+${box_x}+${box_y}" -composite \
    -units PixelsPerInch -density "$dpi" "$out/Image$m.png"
done
if [ "${COVER:-0}" = 1 ]; then
  convert "$pictures/cover.jpg" -resize "${page_w}x${page_h}^" -gravity center -extent "${page_w}x${page_h}" \
    -units PixelsPerInch -density "$dpi" "$out/Image00.png"
fi
