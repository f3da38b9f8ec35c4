# Sourced by the request benchmarks (bash, run from the source folder): lays
# out the demo site with scripts/serve in a temporary folder, served on a
# free port from $1 up, and stops and removes it when the script exits. Sets
# work (the temporary folder, for the script's own files too), site (the
# site folder) and exe (the program in its script folder), and builds
# $work/runtime from bench/cgi_runtime.c.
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
