#!/usr/bin/env bash
# Colour and sharpness of print pictures: charts tagged Adobe RGB and
# Display P3 through the PNG and PDF exports (CIEDE2000 against lcms in
# floating point; goal: mean below 1), a 24-megapixel photo fitted into a
# 300-dpi box (SSIM against ImageMagick's Lanczos reduction of the same
# crop; goal at least 0.97) and period-5 stripes reduced 6000 to 625
# pixels (grey standard deviation; goal well below 0.05). The time of a
# year of such photos is bench/photos/run.sh's.
#
#   bench/pictures/run.sh          BUILD_DIR=build
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
cmake --build "$build" --target picture_quality_bench -j2 >/dev/null
bench=$build/bench/pictures/picture_quality_bench

# A 24-megapixel photo with detail at every scale, made once and kept.
photo=$build/bench/pictures/plasma24.jpg
if [ ! -f "$photo" ]; then
  echo "making a 24-megapixel photo in $photo ..."
  convert -size 6000x4000 -seed 7 plasma:fractal -quality 92 "$photo"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
echo "== colour"
"$bench" colour "$work/colour"
echo "== sharpness"
"$bench" sharpness "$work/sharpness" "$photo"
