#!/usr/bin/env bash
# Takes the manual's screenshots under a private Xvfb of a laptop's screen
# (1366 x 768) with a window manager: the screen with the settings window as
# it opens (window.png) and the window after the display test (page.png).
# Runs the tool in a copy of sample/ with its own settings folder, so neither
# the sample nor the user's settings are touched.
# Usage: sample/manual/take-screenshots.sh [path/to/hiyomi]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
hiyomi=$(realpath "${1:-$root/build/hiyomi}")

work=$(mktemp -d)
xvfb=""
wm=""
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp -r "$root/sample/." "$work/"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
export XDG_CONFIG_HOME="$work/config-home"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1

(cd "$work" && exec env -u QT_QPA_PLATFORM "$hiyomi") &
app=$!
window=$(xdotool search --sync --onlyvisible --name '^Hiyomi' | head -1)
xdotool windowactivate --sync "$window"
sleep 1
import -window root "$here/window.png"

# The window starts in 横位置 of the month picture; the display test button
# "表示テスト" is four tab stops on.
xdotool key --delay 20 Tab Tab Tab Tab Return
sleep 2
import -window "$window" "$here/page.png"
xdotool key Escape
wait "$app"
app=""
