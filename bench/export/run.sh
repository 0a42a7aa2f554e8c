#!/usr/bin/env bash
# Times the headless year export as a whole process, `hiyomi export` in a
# copy of the sample folder, and reports its peak memory: once with the
# sample preset, once with a preset whose twelve month pictures are
# 24-megapixel JPEGs. Then the same two years inside one process through
# ExportYear (export_bench).
#
#   bench/export/run.sh            BUILD_DIR=build RUNS=9 by default
#
# Goals: the sample year under 0.3 s and at least 50 times faster than the
# 16.8 s of the timed print run; the 24-megapixel year under 1.5 s with a
# peak under 200 MB.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
runs=${RUNS:-9}
year=2007
print_run_ms=16800

cmake --build "$build" --target hiyomi measure_process export_bench -j2 >/dev/null
hiyomi=$build/hiyomi
measure=$build/bench/export/measure_process
bench=$build/bench/export/export_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/sample/." "$work/"
rm -f "$work"/Html/Image*.bmp
# The sample preset with month pictures (PRESET= picks another of config/).
preset=${PRESET:-$(cd "$work/config" && LC_ALL=C grep -l '^Pict=pictures/month%M.jpg' -- *.cfg | head -n 1)}

# Twelve 24-megapixel month pictures, made once and kept in the build folder.
pictures=$build/bench/export/pictures-24mp
"$root/bench/make_photos.sh" "$pictures"
# The sample preset with its month picture taken from those files; only the
# ASCII line of Month.Pict changes, the rest of the CP932 file stays.
LC_ALL=C sed "s|^Pict=pictures/month%M.jpg|Pict=$pictures/month%M.jpg|" \
  "$work/config/$preset" >"$work/config/bench-24mp.cfg"

ratio() { awk -v base="$print_run_ms" -v ms="$1" 'BEGIN { printf "%.0f", base / ms }'; }

report() {  # label, then the command to time in the working folder
  local label=$1
  shift
  local line
  line=$("$measure" --runs "$runs" --cwd "$work" -- "$@")
  local median
  median=$(echo "$line" | sed -n 's/.*median \([0-9.]*\) ms.*/\1/p')
  echo "$label: $line  ($(ratio "$median")x faster than the print run)"
}

echo "== whole process: hiyomi export --year=$year, $runs runs each"
report "sample year ($preset)" "$hiyomi" export --year=$year --preset=$preset
report "24-megapixel year     " "$hiyomi" export --year=$year --preset=bench-24mp.cfg
if command -v hyperfine >/dev/null; then
  (cd "$work" && hyperfine --warmup 1 --runs "$runs" \
    "'$hiyomi' export --year=$year --preset=$preset" \
    "'$hiyomi' export --year=$year --preset=bench-24mp.cfg")
fi

echo "== inside one process: ExportYear"
"$bench" "$work" "config/$preset" --year $year --runs "$runs" 2>/dev/null
"$bench" "$work" config/bench-24mp.cfg --year $year --runs "$runs" 2>/dev/null
for format in png pdf; do
  "$bench" "$work" "config/$preset" --year $year --format $format --runs "$runs" 2>/dev/null
done
