#!/usr/bin/env bash
# Draws icon 128, a calendar page with a picture and a grid of days, at
# 32 x 32 and 16 x 16 pixels in at most 16 colours, into res/icons/, and the
# desktop's icon of res/icons/hiyomi.svg at 48 to 256 pixels.
# The PNG files are committed; run this again only to change the drawing.
set -euo pipefail
cd "$(dirname "$0")/icons"

convert -size 32x32 xc:none +antialias \
  -fill '#FFFFFF' -stroke '#404040' -draw 'rectangle 3,5 28,29' \
  -fill '#C00000' -stroke '#800000' -draw 'rectangle 3,5 28,10' \
  -fill '#404040' -stroke none -draw 'rectangle 8,2 9,7' -draw 'rectangle 22,2 23,7' \
  -fill '#80C0FF' -draw 'rectangle 6,13 25,20' \
  -fill '#FFC000' -draw 'circle 21,15 22,16' \
  -fill '#008000' -draw 'polygon 6,20 11,15 15,19 18,16 25,20' \
  -fill '#808080' \
  -draw 'rectangle 9,23 10,24' -draw 'rectangle 13,23 14,24' -draw 'rectangle 17,23 18,24' \
  -draw 'rectangle 21,23 22,24' -draw 'rectangle 9,26 10,27' -draw 'rectangle 13,26 14,27' \
  -draw 'rectangle 17,26 18,27' -draw 'rectangle 21,26 22,27' \
  -fill '#E00000' -draw 'rectangle 5,23 6,24' -draw 'rectangle 5,26 6,27' \
  -fill '#0000C0' -draw 'rectangle 25,23 26,24' -draw 'rectangle 25,26 26,27' \
  +dither -colors 16 PNG8:hiyomi-32.png

convert -size 16x16 xc:none +antialias \
  -fill '#FFFFFF' -stroke '#404040' -draw 'rectangle 1,2 14,14' \
  -fill '#C00000' -stroke '#800000' -draw 'rectangle 1,2 14,4' \
  -fill '#80C0FF' -stroke none -draw 'rectangle 3,6 12,9' \
  -fill '#008000' -draw 'polygon 3,9 6,6 8,8 9,7 12,9' \
  -fill '#808080' -draw 'point 6,11' -draw 'point 8,11' -draw 'point 10,11' \
  -draw 'point 6,12' -draw 'point 8,12' -draw 'point 10,12' \
  -fill '#E00000' -draw 'point 4,11' -draw 'point 4,12' \
  -fill '#0000C0' -draw 'point 12,11' -draw 'point 12,12' \
  +dither -colors 16 PNG8:hiyomi-16.png

# The larger hicolor sizes: the drawing of hiyomi.svg (a 128-unit grid),
# drawn at 256 pixels and scaled down, since ImageMagick here reads no SVG.
convert -size 256x256 xc:none -draw 'scale 2,2
  fill #FFFFFF stroke #404040 stroke-width 4 roundrectangle 12,20 116,120 6,6
  fill #C00000 stroke #800000 stroke-width 4 path "M12 26a6 6 0 0 1 6-6h92a6 6 0 0 1 6 6v16H12z"
  stroke none fill #404040 roundrectangle 32,8 40,30 3,3 roundrectangle 88,8 96,30 3,3
  fill #80C0FF rectangle 24,52 104,82
  fill #FFC000 circle 86,61 92,61
  fill #008000 polygon 24,82 44,62 60,78 72,66 104,82
  fill #808080 rectangle 38,90 46,98 rectangle 54,90 62,98 rectangle 70,90 78,98
  rectangle 86,90 94,98 rectangle 38,104 46,112 rectangle 54,104 62,112
  rectangle 70,104 78,112 rectangle 86,104 94,112
  fill #E00000 rectangle 22,90 30,98 rectangle 22,104 30,112
  fill #0000C0 rectangle 100,90 106,98 rectangle 100,104 106,112' \
  PNG32:hiyomi-256.png
for size in 128 64 48; do
  convert hiyomi-256.png -resize "${size}x${size}" "PNG32:hiyomi-${size}.png"
done
