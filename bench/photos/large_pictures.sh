#!/usr/bin/env bash
# Memory and time of the largest pictures within the 64-megapixel limit:
# one month whose picture is an 8000 x 6000 PNG or TIFF (8 and 16 bits a
# channel), WebP, PPM or BMP (24 bits a pixel, or 32 with alpha), or an
# 8000 x 8000 BMP, drawn at 300 dpi as `hiyomi page`, and a year of twelve
# such 48-megapixel photos (JPEG) exported at 1200 dpi as PNG and as an A3
# PDF, each as a whole process with its peak memory.
#
#   bench/photos/large_pictures.sh          BUILD_DIR=build FORMATS="png16 png tif16 tif webp ppm bmp alpha.bmp"
#                                           FORMATS64="bmp"
#
# Budgets: a single picture drawn in under 2 s and under 300 MB; the year,
# PNG or PDF at any dpi, under 1 GB.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
formats=${FORMATS:-png16 png tif16 tif webp ppm bmp alpha.bmp}
formats64=${FORMATS64-bmp}

cmake --build "$build" --target hiyomi measure_process -j2 >/dev/null
hiyomi=$build/hiyomi
measure=$build/bench/export/measure_process

pictures=$build/bench/photos/large
mkdir -p "$pictures"
if [ ! -f "$pictures/photo48.jpg" ]; then
  echo "making 48-megapixel pictures in $pictures ..."
  convert -size 8000x6000 gradient:'#204080'-'#f0d070' -attenuate 0.3 +noise Gaussian -quality 90 \
    "$pictures/photo48.jpg"
fi
# Twelve files, so that each month decodes its own.
for m in 01 02 03 04 05 06 07 08 09 10 11 12; do
  [ -f "$pictures/month$m.jpg" ] || cp "$pictures/photo48.jpg" "$pictures/month$m.jpg"
done
for format in $formats; do
  file=$pictures/photo48.$format
  [ -f "$file" ] && continue
  case $format in
    png16) convert "$pictures/photo48.jpg" -depth 16 "PNG48:$file" ;;
    tif16) convert "$pictures/photo48.jpg" -depth 16 "TIFF:$file" ;;
    tiled.tif) convert "$pictures/photo48.jpg" -depth 8 -define tiff:tile-geometry=256x256 "TIFF:$file" ;;
    planar.tif) convert "$pictures/photo48.jpg" -depth 8 -interlace plane "TIFF:$file" ;;
    cmyk.tif) convert "$pictures/photo48.jpg" -depth 8 -colorspace CMYK "TIFF:$file" ;;
    float.tif) convert "$pictures/photo48.jpg" -depth 32 -define quantum:format=floating-point -compress none "TIFF:$file" ;;
    text.ppm) convert "$pictures/photo48.jpg" -depth 8 -compress none "PPM:$file" ;;
    alpha.bmp) convert "$pictures/photo48.jpg" -alpha set -channel A -evaluate set 80% +channel -depth 8 "BMP:$file" ;;
    *) convert "$pictures/photo48.jpg" -depth 8 "$file" ;;
  esac
done
# Sampled, not resized: ImageMagick's resize would need more than its policy
# lets it have.
for format in $formats64; do
  file=$pictures/photo64.$format
  [ -f "$file" ] || convert "$pictures/photo48.jpg" -sample '8000x8000!' -depth 8 "$file"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/sample/." "$work/"
preset=$(cd "$work/config" && LC_ALL=C grep -l '^Pict=pictures/month%M.jpg' -- *.cfg | head -n 1)
with_picture() {
  LC_ALL=C sed "s|^Pict=pictures/month%M.jpg.*|Pict=$1\r\nFit=1\r|" "$work/config/$preset" >"$work/config/$2"
}

# One month drawn with the picture: measure_month NAME PICTURE
measure_month() {
  with_picture "$2" "bench-$1.cfg"
  echo "$1: $("$measure" --runs 1 --cwd "$work" -- \
    "$hiyomi" page 2027-05 --preset="bench-$1.cfg" --image="$work/page.png" --dpi=300)"
}

echo "== one month, an 8000 x 6000 picture, Month.Fit=1, 300 dpi"
for format in $formats; do measure_month "$format" "$pictures/photo48.$format"; done

echo "== one month, an 8000 x 8000 picture, Month.Fit=1, 300 dpi"
for format in $formats64; do measure_month "64-$format" "$pictures/photo64.$format"; done

echo "== twelve 48-megapixel photos, Month.Fit=1, 1200 dpi"
with_picture "$pictures/month%M.jpg" bench-year.cfg
echo "PNG: $("$measure" --runs 1 --cwd "$work" -- \
  "$hiyomi" export --year=2027 --preset=bench-year.cfg --format=png --dpi=1200)"
echo "A3 PDF: $("$measure" --runs 1 --cwd "$work" -- \
  "$hiyomi" export --year=2027 --preset=bench-year.cfg --format=pdf --paper=a3 --dpi=1200)"
