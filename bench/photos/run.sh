#!/usr/bin/env bash
# Camera photos in, print-resolution pages out: times `hiyomi export` of a
# year whose twelve month pictures are 24-megapixel JPEGs fitted by cover
# (Month.Fit=1), at 300 dpi, as a whole process with its peak memory, and
# beside it the same twelve pages composed by ImageMagick (magick_year.sh).
# Then one month whose picture is a 50-megapixel photo, at 300 dpi.
#
#   bench/photos/run.sh          BUILD_DIR=build RUNS=5 FORMATS="png pdf" PAGE=1123x1587
#
# PAGE (page pixels, 96 to the inch) makes the pages that size, with the
# photo filling the upper half as on a wall calendar, and a cover whose
# photo (the thirteenth) fills the whole page: 1123x1587 is A3 portrait,
# whose PDF has one month a sheet of A3, after the cover's.
#
# Goals: the year under 1.5 s and 300 MB, at least 10 times faster than
# ImageMagick, and since print pictures are reduced by the Lanczos filter
# from a half-size decode, no more than 1.5 times the time the year took
# with libjpeg's smaller scales; the 50-megapixel month under 150 ms and
# 200 MB. The A3 wall calendar (PAGE=1123x1587 FORMATS=pdf): its thirteen
# pages under 3 s and 500 MB, at least 5 times faster than ImageMagick.
# The colours and sharpness of print pictures are
# bench/pictures/run.sh's.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
runs=${RUNS:-5}
formats=${FORMATS:-png pdf}
dpi=300

cmake --build "$build" --target hiyomi measure_process -j2 >/dev/null
hiyomi=$build/hiyomi
measure=$build/bench/export/measure_process

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/sample/." "$work/"
mkdir -p "$work/magick"

# Photos with camera-like noise, made once and kept in the build folder.
pictures=$build/bench/photos/pictures
"$root/bench/make_photos.sh" "$pictures"
if [ ! -f "$pictures/photo50.jpg" ]; then
  echo "making a 50-megapixel JPEG in $pictures ..."
  convert -size 8660x5774 gradient:'#204080'-'#f0d070' -attenuate 0.3 +noise Gaussian \
    -quality 90 "$pictures/photo50.jpg"
fi

# The sample preset with the photos as month pictures, fitted by cover.
preset=$(cd "$work/config" && LC_ALL=C grep -l '^Pict=pictures/month%M.jpg' -- *.cfg | head -n 1)
LC_ALL=C sed "s|^Pict=pictures/month%M.jpg.*|Pict=$pictures/month%M.jpg\r\nFit=1\r|" \
  "$work/config/$preset" >"$work/config/bench-photos.cfg"
LC_ALL=C sed "s|^Pict=pictures/month%M.jpg.*|Pict=$pictures/photo50.jpg\r\nFit=1\r|" \
  "$work/config/$preset" >"$work/config/bench-50mp.cfg"
page_size=()
if [ -n "${PAGE:-}" ]; then
  page_width=${PAGE%x*} page_height=${PAGE#*x}
  for cfg in bench-photos.cfg bench-50mp.cfg; do
    LC_ALL=C sed -i "/^\[Month\]/,/^\[/{s/^Left=.*/Left=0\r/;s/^Top=.*/Top=0\r/;s/^Width=.*/Width=$page_width\r/;s/^Height=.*/Height=$((page_height / 2))\r/}" \
      "$work/config/$cfg"
    printf '[Page]\r\nWidth=%s\r\nHeight=%s\r\n' "$page_width" "$page_height" >>"$work/config/$cfg"
  done
  printf '[Cover]\r\nPict=%s\r\nLeft=0\r\nTop=0\r\nWidth=%s\r\nHeight=%s\r\nFit=1\r\nTitle=%%Y\r\n' \
    "$pictures/cover.jpg" "$page_width" "$page_height" >>"$work/config/bench-photos.cfg"
  page_size=("$page_width" "$page_height")
fi
box() { LC_ALL=C sed -n "/^\[Month\]/,/^\[/s/^$1=\([-0-9]*\).*/\1/p" "$work/config/bench-photos.cfg" | head -n 1; }

photos=twelve
[ -n "${PAGE:-}" ] && photos="thirteen (a cover and twelve months)"
echo "== $photos 24-megapixel photos, Month.Fit=1, $dpi dpi, page ${PAGE:-455x465}, $runs runs each"
for format in $formats; do
  echo "hiyomi export --format=$format --dpi=$dpi: $("$measure" --runs "$runs" --cwd "$work" -- \
    "$hiyomi" export --year=2027 --preset=bench-photos.cfg --format="$format" --dpi=$dpi)"
done
echo "ImageMagick, the same pages:  $(COVER=$([ -n "${PAGE:-}" ] && echo 1 || echo 0) "$measure" --runs "$runs" --cwd "$work" -- \
  "$root/bench/photos/magick_year.sh" "$pictures" "$work/magick" $dpi \
  "$(box Left)" "$(box Top)" "$(box Width)" "$(box Height)" "${page_size[@]}")"

echo "== one month, a 50-megapixel photo, Month.Fit=1, $dpi dpi"
echo "hiyomi page --dpi=$dpi: $("$measure" --runs "$runs" --cwd "$work" -- \
  "$hiyomi" page 2027-05 --preset=bench-50mp.cfg --image="$work/page50.png" --dpi=$dpi)"
