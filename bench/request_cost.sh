#!/usr/bin/env bash
# Cost of one request: whole CGI processes, start to exit, with the CGI
# environment lighttpd gives them, on the demo site laid out by scripts/serve:
# the notice page ("Service ... is unavailable in this module"), with and
# without its request-log row, and one and twelve months of the Astro
# Calendar, against an empty C program. The programs run in turns so that a
# change of the machine's load hits all alike; medians of wall and CPU time
# and their ratios to the empty program. Then the instructions of one run of
# each (valgrind's callgrind, "Collected", which load does not change) and the
# program's shared libraries, which every request pays for.
#   bench/request_cost.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
source bench/demo_site.sh 18116

cat >"$work/empty.c" <<'C'
int main(void) { return 0; }
C
cc -O2 -o "$work/empty" "$work/empty.c"

# name, query
pages=("notice|rep=MDAY&NoCGILog=1" "notice+log|rep=MDAY" "acal-1|rep=ACAL&per=1&UseMoon=1&NoCGILog=1"
  "acal-12|rep=ACAL&per=12&UseMoon=1&NoCGILog=1")
cookie="RES_NAME=Moscow; RES_PLACE=Moscow; RES_LAT=55.75; RES_LON=37.62; RES_TZ=3; RES_DST=0"
args=("$work/empty" -)
for p in "${pages[@]}"; do
  name=${p%%|*}
  cgi_env "$work/$name.env" "${p#*|}" "$cookie"
  args+=("$exe" "$work/$name.env")
done

mapfile -t results < <("$work/runtime" "$runs" "${args[@]}")
read -r empty_wall empty_cpu <<<"${results[0]}"
echo "runs per program: $runs (medians; ratios to the empty C program)"
printf '%-11s %8.2f ms wall, %8.2f ms CPU\n' empty "$empty_wall" "$empty_cpu"
i=1
for p in "${pages[@]}"; do
  read -r wall cpu <<<"${results[$i]}"
  awk -v n="${p%%|*}" -v w="$wall" -v c="$cpu" -v ew="$empty_wall" -v ec="$empty_cpu" \
    'BEGIN { printf "%-11s %8.2f ms wall (%5.2f x), %8.2f ms CPU (%5.2f x)\n", n, w, w / ew, c, c / ec }'
  i=$((i + 1))
done

if command -v valgrind >/dev/null; then
  echo "instructions (callgrind):"
  printf '%-11s %13s\n' empty "$(instructions "$work/empty")"
  for p in "${pages[@]}"; do printf '%-11s %13s\n' "${p%%|*}" "$(instructions "$exe" "$work/${p%%|*}.env")"; done
fi

echo "shared libraries of the program ($(ldd "$exe" | wc -l)):"
ldd "$exe" | sed 's/^/  /'
if ldd "$exe" | grep -Eq 'libgd|libswe|libsqlite|libnettle'; then
  echo "WARNING: libgd, libswe, libsqlite3 or libnettle is linked dynamically" >&2
fi
