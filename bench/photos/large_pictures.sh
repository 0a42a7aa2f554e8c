#!/usr/bin/env bash
# Memory and time of the largest pictures within the 64-megapixel limit:
# one month whose picture is an 8000 x 6000 PNG or TIFF (8 and 16 bits a
# channel), WebP (lossy and lossless), PPM or BMP (24 bits a pixel, or 32
# with alpha), HEIC (coded as one picture, or as a grid of 512-pixel tiles
# as phones write it), drawn at 300 dpi as
# `hiyomi page`; the same for an 8000 x 8000 picture (64 megapixels) of the
# formats in LARGEST; and a year of twelve 48-megapixel photos (JPEG, or
# the format YEAR_FORMAT names) exported at 1200 dpi as PNG and as an A3 PDF, each as a whole process
# with its peak memory.
#
#   bench/photos/large_pictures.sh          BUILD_DIR=build FORMATS="png16 png tif16 tif webp lossless.webp ppm bmp alpha.bmp heic grid.heic"
#                                           LARGEST="webp lossless.webp bmp" YEAR_FORMAT=tif16
#
# Budgets: a single picture drawn in under 2 s and under 300 MB; the year,
# PNG or PDF at any dpi, under 1 GB.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
formats=${FORMATS-png16 png tif16 tif webp lossless.webp ppm bmp alpha.bmp}
largest=${LARGEST-webp lossless.webp bmp}
year_format=${YEAR_FORMAT:-jpg}

cmake --build "$build" --target hiyomi measure_process make_grid_heic -j2 >/dev/null
hiyomi=$build/hiyomi
measure=$build/bench/export/measure_process

pictures=$build/bench/photos/large
mkdir -p "$pictures"
# A photo-like picture of that size: a gradient with noise, as a JPEG.
make_photo() {
  [ -f "$pictures/$2" ] && return
  echo "making $2 in $pictures ..."
  convert -size "$1" gradient:'#204080'-'#f0d070' -attenuate 0.3 +noise Gaussian -quality 90 "$pictures/$2"
}
make_photo 8000x6000 photo48.jpg
# The picture $1.jpg in the format, as $1.format.
make_format() {
  local photo=$pictures/$1.jpg file=$pictures/$1.$2
  [ -f "$file" ] && return
  case $2 in
    png16) convert "$photo" -depth 16 "PNG48:$file" ;;
    tif16) convert "$photo" -depth 16 "TIFF:$file" ;;
    tiled.tif) convert "$photo" -depth 8 -define tiff:tile-geometry=256x256 "TIFF:$file" ;;
    planar.tif) convert "$photo" -depth 8 -interlace plane "TIFF:$file" ;;
    cmyk.tif) convert "$photo" -depth 8 -colorspace CMYK "TIFF:$file" ;;
    text.ppm) convert "$photo" -depth 8 -compress none "PPM:$file" ;;
    alpha.bmp) convert "$photo" -alpha set -channel A -evaluate set 80% +channel -depth 8 "BMP:$file" ;;
    lossless.webp) convert "$photo" -define webp:lossless=true -define webp:method=1 "WEBP:$file" ;;
    heic) heif-enc -q 90 -o "$file" "$photo" >/dev/null ;;
    grid.heic) "$build/bench/page/make_grid_heic" "$photo" 512 "$file" ;;
    *) convert "$photo" -depth 8 "$file" ;;
  esac
}
for format in $formats $year_format; do make_format photo48 "$format"; done
# Twelve files, so that each month decodes its own.
for m in 01 02 03 04 05 06 07 08 09 10 11 12; do
  [ -f "$pictures/month$m.$year_format" ] || cp "$pictures/photo48.$year_format" "$pictures/month$m.$year_format"
done
if [ -n "$largest" ]; then
  make_photo 8000x8000 photo64.jpg
  for format in $largest; do make_format photo64 "$format"; done
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/sample/." "$work/"
preset=$(cd "$work/config" && LC_ALL=C grep -l '^Pict=pictures/month%M.jpg' -- *.cfg | head -n 1)
with_picture() {
  LC_ALL=C sed "s|^Pict=pictures/month%M.jpg.*|Pict=$1\r\nFit=1\r|" "$work/config/$preset" >"$work/config/$2"
}

# One month drawn at 300 dpi with the picture $1.$2.
draw_month() {
  with_picture "$pictures/$1.$2" "bench-$1-$2.cfg"
  echo "$2: $("$measure" --runs 1 --cwd "$work" -- \
    "$hiyomi" page 2027-05 --preset="bench-$1-$2.cfg" --image="$work/page.png" --dpi=300)"
}

echo "== one month, an 8000 x 6000 picture, Month.Fit=1, 300 dpi"
for format in $formats; do draw_month photo48 "$format"; done
if [ -n "$largest" ]; then
  echo "== one month, an 8000 x 8000 picture, Month.Fit=1, 300 dpi"
  for format in $largest; do draw_month photo64 "$format"; done
fi

echo "== twelve 48-megapixel photos ($year_format), Month.Fit=1, 1200 dpi"
with_picture "$pictures/month%M.$year_format" bench-year.cfg
echo "PNG: $("$measure" --runs 1 --cwd "$work" -- \
  "$hiyomi" export --year=2027 --preset=bench-year.cfg --format=png --dpi=1200)"
echo "A3 PDF: $("$measure" --runs 1 --cwd "$work" -- \
  "$hiyomi" export --year=2027 --preset=bench-year.cfg --format=pdf --paper=a3 --dpi=1200)"
