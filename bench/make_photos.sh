#!/usr/bin/env bash
# Makes thirteen 24-megapixel JPEGs with camera-like noise, month01.jpg ..
# month12.jpg and cover.jpg, in FOLDER, unless they are there already
# (ImageMagick takes about a minute for them).
#
#   bench/make_photos.sh FOLDER
set -euo pipefail

pictures=$1
[ -f "$pictures/cover.jpg" ] && exit 0
echo "making thirteen 24-megapixel JPEGs in $pictures ..."
mkdir -p "$pictures"
convert -size 6000x4000 gradient:'#3366cc'-'#ffcc66' -attenuate 0.3 +noise Gaussian \
  -quality 90 "$pictures/month01.jpg"
for m in 02 03 04 05 06 07 08 09 10 11 12; do
  convert "$pictures/month01.jpg" -modulate 100,100,$((100 + 10#$m * 15 % 200)) -quality 90 \
    "$pictures/month$m.jpg"
done
convert "$pictures/month01.jpg" -modulate 100,80,50 -quality 90 "$pictures/cover.jpg"
