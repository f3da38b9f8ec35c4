#!/usr/bin/env bash
# The request log under load: P processes at once, each answering R
# requests one after another with the real program (the notice page, one
# log row each), on a demo site laid out in a temporary folder on the disk.
# Every row must be in the log and no row reported on standard error; the
# script prints the wall time, the slowest request and the rows.
#   bench/log_load.sh [processes] [requests]    (default 50 x 40)
set -euo pipefail
cd "$(dirname "$0")/.."
processes=${1:-50} requests=${2:-40}
exe=$(realpath "${VIREON_EXE:-build/vireon}")
[ -x "$exe" ] || { echo "build the program first (scripts/build)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/var/tmp}/vireon_log_load.XXXXXX")
trap 'rm -rf "$work"' EXIT
site=$work/site
cp -R site/root "$site"
mkdir -p "$site/cgi-bin/SYS"
ln -s /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$site/cgi-bin/SYS/Zarnic.fon"
ln -s /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf "$site/cgi-bin/SYS/CyrCond.fon"
log=$site/cgi-bin/CGILog.sqlite
sqlite3 "$log" 'PRAGMA journal_mode=WAL;
  CREATE TABLE Log (Date TEXT, IP TEXT, UserAgent TEXT, SID INTEGER, Report TEXT);' >/dev/null

# One client: R requests in turn, each line of its times file the
# milliseconds of one request.
client() {
  local p=$1 i t0 t1
  for ((i = 0; i < requests; i++)); do
    t0=$(date +%s%N)
    env -i REQUEST_METHOD=GET QUERY_STRING=rep=sexx HTTP_HOST=astro.example \
      "REMOTE_ADDR=10.0.$p.$i" "DOCUMENT_ROOT=$site" "$exe" >/dev/null 2>>"$work/stderr"
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000000)) >>"$work/times.$p"
  done
}

start=$(date +%s%N)
for ((p = 0; p < processes; p++)); do client "$p" & done
wait
end=$(date +%s%N)

rows=$(sqlite3 "$log" 'SELECT COUNT(DISTINCT IP) FROM Log')
lost=$(grep -c 'row not written' "$work/stderr" || true)
slowest=$(cat "$work"/times.* | sort -n | tail -1)
median=$(cat "$work"/times.* | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
echo "requests:          $processes processes x $requests = $((processes * requests))"
echo "wall time:         $(((end - start) / 1000000)) ms"
echo "request, median:   $median ms; slowest: $slowest ms"
echo "rows in the log:   $rows"
echo "rows reported on standard error: $lost"
[ "$rows" -eq $((processes * requests)) ] && [ "$lost" -eq 0 ]
