#!/usr/bin/env bash
# Builds the Debian package, installs it with apt as a user would, runs the
# installed program from a scratch home folder, and removes the package
# again: the user's calendar folder stays. Needs root; skips (77) without it
# or when a hiyomi package is installed already, which it must not replace.
# Usage: debian-package.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
work=$(mktemp -d)
installed=""
cleanup() {
  if [ -n "$installed" ]; then
    timeout 120 apt-get remove -y -qq -o DPkg::Lock::Timeout=60 hiyomi >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >cpack.log 2>&1) ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/hiyomi_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-noto-cjk fonts-motoya-l-maruberi libheif1 libical3 qt6-image-formats-plugins \
              libqt6widgets6 libqt6gui6 libc6; do
  grep -q "$needed" <<<"$depends" || { echo "Depends lacks $needed: $depends"; exit 1; }
done
contents=$(dpkg-deb -c "$deb")
grep -q "./usr/share/applications/$id.desktop" <<<"$contents" || { echo "no desktop entry"; exit 1; }
grep -q " ./usr/share/man/man1/hiyomi.1.gz$" <<<"$contents" || { echo "no gzipped man page"; exit 1; }
if grep -q " ./usr/share/man/man1/hiyomi.1$" <<<"$contents"; then echo "an uncompressed man page"; exit 1; fi

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing the package needs root"
  exit 77
fi
if dpkg-query -W -f='${Status}' hiyomi 2>/dev/null | grep -q 'install ok installed'; then
  echo "skipped: a hiyomi package is installed already"
  exit 77
fi

installed=yes
DEBIAN_FRONTEND=noninteractive timeout 180 apt-get install -y -qq --no-install-recommends \
  -o DPkg::Lock::Timeout=60 "$deb" >/dev/null
/usr/bin/hiyomi --version | grep -qx 'hiyomi [0-9.]*'
desktop-file-validate "/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml" >/dev/null

home="$work/home"
mkdir -p "$home"
folder=$(cd "$home" && env -u XDG_DOCUMENTS_DIR HOME="$home" XDG_CONFIG_HOME="$home/.config" \
  /usr/bin/hiyomi export --year=2027 2>/dev/null)
[ "$folder" = "$home/Hiyomi/Html" ] || { echo "export wrote to '$folder'"; exit 1; }
[ -e "$home/Hiyomi/Html/Image01.bmp" ] || { echo "no pages written"; exit 1; }

DEBIAN_FRONTEND=noninteractive timeout 120 apt-get remove -y -qq -o DPkg::Lock::Timeout=60 \
  hiyomi >/dev/null
installed=""
[ ! -e /usr/bin/hiyomi ] || { echo "/usr/bin/hiyomi is still there"; exit 1; }
[ -e "$home/Hiyomi/config/1-photo-rows.cfg" ] || { echo "removal took the user's folder"; exit 1; }
echo "debian package: installed, ran, removed; the calendar folder stays"
