#!/usr/bin/env bash
# Memory and time of the largest pictures within the 64-megapixel limit:
# one month whose picture is an 8000 x 6000 PNG or TIFF (8 and 16 bits a
# channel), WebP or PPM, drawn at 300 dpi as `hiyomi page`, and a year of
# twelve such 48-megapixel photos (JPEG) exported at 1200 dpi as PNG and
# as an A3 PDF, each as a whole process with its peak memory.
#
#   bench/photos/large_pictures.sh          BUILD_DIR=build FORMATS="png16 png tif16 tif webp ppm"
#                                           YEAR_FORMAT=tif16 (the twelve photos' format, jpg unless set)
#
# Budgets: a single picture drawn in under 2 s and under 300 MB; the year,
# PNG or PDF at any dpi, under 1 GB.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
formats=${FORMATS:-png16 png tif16 tif webp ppm}
year_format=${YEAR_FORMAT:-jpg}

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
for format in $formats $year_format; do
  file=$pictures/photo48.$format
  [ -f "$file" ] && continue
  case $format in
    png16) convert "$pictures/photo48.jpg" -depth 16 "PNG48:$file" ;;
    tif16) convert "$pictures/photo48.jpg" -depth 16 "TIFF:$file" ;;
    tiled.tif) convert "$pictures/photo48.jpg" -depth 8 -define tiff:tile-geometry=256x256 "TIFF:$file" ;;
    planar.tif) convert "$pictures/photo48.jpg" -depth 8 -interlace plane "TIFF:$file" ;;
    cmyk.tif) convert "$pictures/photo48.jpg" -depth 8 -colorspace CMYK "TIFF:$file" ;;
    text.ppm) convert "$pictures/photo48.jpg" -depth 8 -compress none "PPM:$file" ;;
    *) convert "$pictures/photo48.jpg" -depth 8 "$file" ;;
  esac
done

# Twelve files, so that each month decodes its own.
for m in 01 02 03 04 05 06 07 08 09 10 11 12; do
  [ -f "$pictures/month$m.$year_format" ] || cp "$pictures/photo48.$year_format" "$pictures/month$m.$year_format"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/sample/." "$work/"
preset=$(cd "$work/config" && LC_ALL=C grep -l '^Pict=pictures/month%M.jpg' -- *.cfg | head -n 1)
with_picture() {
  LC_ALL=C sed "s|^Pict=pictures/month%M.jpg.*|Pict=$1\r\nFit=1\r|" "$work/config/$preset" >"$work/config/$2"
}

echo "== one month, an 8000 x 6000 picture, Month.Fit=1, 300 dpi"
for format in $formats; do
  with_picture "$pictures/photo48.$format" "bench-$format.cfg"
  echo "$format: $("$measure" --runs 1 --cwd "$work" -- \
    "$hiyomi" page 2027-05 --preset="bench-$format.cfg" --image="$work/page.png" --dpi=300)"
done

echo "== twelve 48-megapixel photos ($year_format), Month.Fit=1, 1200 dpi"
with_picture "$pictures/month%M.$year_format" bench-year.cfg
echo "PNG: $("$measure" --runs 1 --cwd "$work" -- \
  "$hiyomi" export --year=2027 --preset=bench-year.cfg --format=png --dpi=1200)"
echo "A3 PDF: $("$measure" --runs 1 --cwd "$work" -- \
  "$hiyomi" export --year=2027 --preset=bench-year.cfg --format=pdf --paper=a3 --dpi=1200)"
