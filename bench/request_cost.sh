#!/usr/bin/env bash
# Cost of one request: the whole CGI process for the smallest request, start
# to exit, against an empty C program, in the same run (median of many runs).
# Also lists the program's shared libraries, which every request pays for.
#   bench/request_cost.sh [runs] [NAME=value ...]   (extra CGI variables)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-300}
shift || true
exe=${VIREON_EXE:-build/vireon}
[ -x "$exe" ] || scripts/build >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/empty.c" <<'C'
int main(void) { return 0; }
C
# The empty program and the CGI program in turns (bench/cgi_runtime.c).
cc -O2 -o "$work/empty" "$work/empty.c"
cc -O2 -o "$work/runtime" bench/cgi_runtime.c

printf '%s\n' REQUEST_METHOD=GET QUERY_STRING= SERVER_PROTOCOL=HTTP/1.1 GATEWAY_INTERFACE=CGI/1.1 "$@" >"$work/cgi.env"
{ read -r empty_ms empty_cpu; read -r prog_ms prog_cpu; } < <("$work/runtime" "$runs" "$work/empty" - "$exe" "$work/cgi.env")
echo "runs per program:     $runs"
echo "empty C program:      $empty_ms ms wall, $empty_cpu ms CPU (medians)"
echo "vireon, one request:  $prog_ms ms wall, $prog_cpu ms CPU (medians)"
awk -v p="$prog_ms" -v e="$empty_ms" 'BEGIN { printf "ratio:                %.2f x the empty program\n", p / e }'
echo "shared libraries of $exe ($(ldd "$exe" | wc -l)):"
ldd "$exe" | sed 's/^/  /'
if ldd "$exe" | grep -Eq 'libgd|libswe'; then
  echo "WARNING: libgd or libswe is linked dynamically" >&2
fi
