#!/usr/bin/env bash
# Cost of the report pages that draw a picture: whole CGI requests of each
# report given (default: the natal readings Know Thyself (NATR) and Know your
# child (CHLD), each drawing and storing its wheel, the Vedic chart page
# (JCHT) with its two South-Indian charts, the relocation report (RELC) with
# two wheels and two gauges and the Gem Wizard (GEMW) with its South-Indian
# chart, the food mood page (FOOD) with its wheel and tables, and the
# nutrition report (DIET) with its fasting month) against the notice page ("Service
# ... is unavailable in this module") in the same run, taken in turns so that
# a change of the machine's load hits all alike. Prints medians of wall and
# CPU time and the ratios to the notice page, then the instructions of one
# request of each (valgrind's callgrind, which load does not change).
#   bench/page_cost.sh [runs] [report code ...]
# A code may carry further query fields: "PEPH&cmbPeriods=12".
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
shift || true
reports=("$@")
[ ${#reports[@]} -gt 0 ] || reports=(NATR CHLD JCHT RELC GEMW FOOD DIET)
source bench/demo_site.sh 18122

birth="NAT_NAME=Anna Petrova; NAT_PLACE=Moscow; NAT_LAT=55.75; NAT_LON=37.62; NAT_TZ=3; NAT_DST=1; NAT_DAY=15; NAT_MONTH=6; NAT_YEAR=1990; NAT_HOUR=16; NAT_MINUTE=0; GENDER=2; RES_LAT=55.75; RES_LON=37.62"
for rep in MDAY "${reports[@]}"; do cgi_env "$work/$rep.env" "rep=$rep&NoCGILog=1" "$birth"; done
programs=()
for rep in MDAY "${reports[@]}"; do programs+=("$exe" "$work/$rep.env"); done
mapfile -t results < <("$work/runtime" "$runs" "${programs[@]}")
read -r notice_wall notice_cpu <<<"${results[0]}"
echo "runs per request: $runs (medians)"
i=0
for rep in notice "${reports[@]}"; do
  read -r wall cpu <<<"${results[$i]}"
  awk -v r="$rep" -v w="$wall" -v c="$cpu" -v nw="$notice_wall" -v nc="$notice_cpu" \
    'BEGIN { printf "%-7s %8.2f ms wall (%.2f x notice), %8.2f ms CPU (%.2f x notice)\n", r, w, w / nw, c, c / nc }'
  i=$((i + 1))
done
if command -v valgrind >/dev/null; then
  for rep in MDAY "${reports[@]}"; do echo "$rep instructions: $(instructions "$exe" "$work/$rep.env")"; done
fi
