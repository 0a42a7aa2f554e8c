#!/usr/bin/env bash
# The start of `hiyomi` to its first painted window, measured from outside
# the program: on an Xvfb of its own (1366 x 768, no window manager),
# first_paint starts `hiyomi --folder=<a copy of the sample folder>` and
# watches the screen until the settings window shows. Prints each run and
# the median, least and most, with the program's CPU time.
#
#   bench/window/start.sh          BUILD_DIR=build RUNS=9
#
# Goal: under 400 ms.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${BUILD_DIR:-$root/build}" && pwd)
runs=${RUNS:-9}

cmake --build "$build" --target hiyomi first_paint -j2 >/dev/null

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/sample" "$work/runtime"
chmod 700 "$work/runtime"
cp -r "$root/sample/." "$work/sample/"

# Xvfb tells its display number once it is ready for clients.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || { echo "start.sh: Xvfb did not start" >&2; exit 1; }

# The window's state goes to the run's folder, never to the user's.
export DISPLAY=":$(head -n 1 "$work/display")"
export XDG_CONFIG_HOME="$work/config-home" XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

echo "hiyomi --folder=<sample copy> on Xvfb $DISPLAY; $(nproc) cores; load $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/window/first_paint" --runs "$runs" -- "$build/hiyomi" "--folder=$work/sample"
