#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: every file lands where the desktop
# looks for it, the installed desktop files validate, and the installed
# program, started from a scratch home folder, works in a calendar folder
# made from the installed sample. Usage: install-tree.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/usr"

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in \
  bin/hiyomi \
  "share/applications/$id.desktop" \
  "share/metainfo/$id.metainfo.xml" \
  "share/icons/hicolor/16x16/apps/$id.png" \
  "share/icons/hicolor/48x48/apps/$id.png" \
  "share/icons/hicolor/256x256/apps/$id.png" \
  "share/icons/hicolor/scalable/apps/$id.svg" \
  share/man/man1/hiyomi.1.gz \
  share/bash-completion/completions/hiyomi \
  share/hiyomi/config/1-photo-rows.cfg \
  share/hiyomi/pictures/month01.jpg \
  share/hiyomi/Html/print01.html \
  share/hiyomi/Html/print01.css \
  share/hiyomi/family.ics \
  share/hiyomi/manual.html \
  share/hiyomi/manual/window.png; do
  [ -e "$prefix/$file" ] || { echo "missing after install: $file"; exit 1; }
done

# The man page only gzipped, as by gzip -9n: a header without the file's
# name and time, marked as compressed at the highest level.
man="$prefix/share/man/man1/hiyomi.1"
[ ! -e "$man" ] || { echo "the man page is installed uncompressed too"; exit 1; }
header=$(od -An -tx1 -N10 "$man.gz" | tr -d ' \n')
[ "$header" = "1f8b0800000000000203" ] || { echo "man page gzip header $header"; exit 1; }
[[ "$(zcat "$man.gz")" == ".TH HIYOMI 1 "* ]] || { echo "the man page does not unpack"; exit 1; }

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null

"$prefix/bin/hiyomi" --version | grep -qx 'hiyomi [0-9.]*'

# The calendar folder comes from the installed sample: a preset that only
# the installed copy has shows it.
cp "$prefix/share/hiyomi/config/1-photo-rows.cfg" "$prefix/share/hiyomi/config/x-installed.cfg"
home="$work/home"
mkdir -p "$home"
folder=$(cd "$home" && env -u XDG_DOCUMENTS_DIR HOME="$home" XDG_CONFIG_HOME="$home/.config" \
  "$prefix/bin/hiyomi" export --year=2027 2>/dev/null)
[ "$folder" = "$home/Hiyomi/Html" ] || { echo "export wrote to '$folder'"; exit 1; }
[ -e "$home/Hiyomi/config/x-installed.cfg" ] || { echo "not made from the installed sample"; exit 1; }
[ -e "$home/Hiyomi/Html/Image12.bmp" ] || { echo "no pages written"; exit 1; }

# Every preset of the installed sample renders a page with no message: the
# sample carries every file its presets name.
for preset in "$prefix"/share/hiyomi/config/*.cfg; do
  name=$(basename "$preset")
  [ "$name" = x-installed.cfg ] && continue
  messages=$(cd "$home" && HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    "$prefix/bin/hiyomi" page 2027-05 --preset="$name" --image="$work/page.png" 2>&1 >/dev/null) ||
    { echo "preset $name: $messages"; exit 1; }
  [ -z "$messages" ] || { echo "preset $name said: $messages"; exit 1; }
  [ -s "$work/page.png" ] || { echo "preset $name: no page"; exit 1; }
  rm "$work/page.png"
done

# The completion offers that folder's presets.
completions=$(cd "$home" && HOME="$home" XDG_CONFIG_HOME="$home/.config" bash -c '
  source "$1"
  COMP_LINE="hiyomi export --preset=x"; COMP_POINT=${#COMP_LINE}
  _hiyomi; printf "%s\n" "${COMPREPLY[@]}"' _ "$prefix/share/bash-completion/completions/hiyomi")
[ "$completions" = "x-installed.cfg" ] || { echo "completion gave '$completions'"; exit 1; }
echo "install tree: all files in place, validated, and working"
