#!/bin/sh
# A private CUPS server with one PDF printer queue (cups-pdf), for the
# printing tests. It listens on a socket in DIR only, keeps its files in DIR
# and ends by itself after 15 minutes at the latest.
#
#   cups_pdf_queue.sh start DIR QUEUE   prints the server's socket and the
#                                       folder cups-pdf writes to, one a line
#   cups_pdf_queue.sh stop DIR          stops the server that start began
#
# Exit status 77 from start: this machine cannot run the server (not root,
# or cups / printer-driver-cups-pdf are not installed).
set -eu

command=$1
dir=$2

if [ "$command" = stop ]; then
  [ -f "$dir/cupsd.pid" ] || exit 0
  pid=$(cat "$dir/cupsd.pid")
  kill "$pid" 2>/dev/null || exit 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || exit 0
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  exit 0
fi

queue=$3
backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
if [ "$(id -u)" -ne 0 ] || ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null ||
   [ ! -x "$backend" ] || [ ! -f "$ppd" ]; then
  echo "needs root, cups and printer-driver-cups-pdf" >&2
  exit 77
fi

mkdir -p "$dir/root" "$dir/spool" "$dir/cache" "$dir/state" "$dir/tmp" "$dir/log"
chmod 755 "$dir"
# The filters run as the server's unprivileged user and write here.
chmod 1777 "$dir/tmp"

cat >"$dir/root/cups-files.conf" <<CONF
ServerRoot $dir/root
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
CONF

cat >"$dir/root/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel info
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF

timeout 900 cupsd -f -c "$dir/root/cupsd.conf" -s "$dir/root/cups-files.conf" \
  >"$dir/log/cupsd.out" 2>&1 </dev/null &
echo $! >"$dir/cupsd.pid"

for _ in $(seq 100); do
  [ -S "$dir/cups.sock" ] && break
  sleep 0.1
done
if [ ! -S "$dir/cups.sock" ]; then
  echo "cupsd did not start:" >&2
  cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
  exit 1
fi

CUPS_SERVER=$dir/cups.sock timeout 30 lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" 2>/dev/null

# Where cups-pdf puts the files of this user's jobs.
out=$(sed -n 's/^Out[[:space:]]\{1,\}//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
[ -n "$out" ] || out='/var/spool/cups-pdf/${USER}'
user=$(id -un)
home=$(getent passwd "$user" | cut -d: -f6)
out=$(printf '%s\n' "$out" | sed "s|\${HOME}|$home|g; s|\${USER}|$user|g")

echo "$dir/cups.sock"
echo "$out"
