# Sourced by the request benchmarks (bash, run from the source folder): lays
# out the demo site with scripts/serve in a temporary folder, served on a
# free port from $1 up, and stops and removes it when the script exits. Sets
# work (the temporary folder, for the script's own files too), site (the
# site folder) and exe (the program in its script folder), builds
# $work/runtime from bench/cgi_runtime.c and defines cgi_env and
# instructions.
[ -x build/vireon ] || scripts/build >/dev/null
work=$(mktemp -d)
port=$1
while (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
scripts/serve "$port" --no-build --root "$work/run" >"$work/serve.out" 2>"$work/serve.err" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 1 600); do
  [ -s "$work/serve.out" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$work/serve.err" >&2; exit 1; }
  sleep 0.1
done
site=$work/run/site
exe=$site/cgi-bin/vireon
cc -O2 -o "$work/runtime" bench/cgi_runtime.c

# cgi_env FILE QUERY COOKIE: writes to FILE the CGI environment lighttpd
# gives a request of the site, one NAME=value a line (cgi_runtime's form).
cgi_env() {
  printf '%s\n' REQUEST_METHOD=GET SERVER_PROTOCOL=HTTP/1.1 GATEWAY_INTERFACE=CGI/1.1 HTTP_HOST=astro.example \
    REMOTE_ADDR=127.0.0.1 "DOCUMENT_ROOT=$site" "QUERY_STRING=$2" "HTTP_COOKIE=$3" >"$1"
}

# instructions PROGRAM [ENVFILE]: the instructions of one run (valgrind's
# callgrind, "Collected", which load does not change) with exactly the
# environment of the file, or none.
instructions() {
  local env=()
  [ $# -lt 2 ] || mapfile -t env <"$2"
  env -i "${env[@]}" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
