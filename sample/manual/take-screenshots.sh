#!/usr/bin/env bash
# Takes the manual's screenshots under a private Xvfb: the settings window as
# it opens (window.png) and the page of the display test (page.png). Runs the
# tool in a copy of sample/, so the sample itself is not touched.
# Usage: sample/manual/take-screenshots.sh [path/to/hiyomi]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
hiyomi=$(realpath "${1:-$root/build/hiyomi}")

work=$(mktemp -d)
xvfb=""
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp -r "$root/sample/." "$work/"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"

(cd "$work" && exec env -u QT_QPA_PLATFORM "$hiyomi") &
app=$!
window=$(xdotool search --sync --onlyvisible --name '^Hiyomi - ' | head -1)
xdotool windowfocus --sync "$window"
sleep 1
import -window "$window" "$here/window.png"

# The display test button "表示テスト" is the 40th tab stop of the window.
xdotool key --delay 20 $(printf 'Tab %.0s' $(seq 39)) Return
sleep 2
import -window root -crop 455x465+10+10 +repage "$here/page.png"
xdotool key Escape
wait "$app"
app=""
