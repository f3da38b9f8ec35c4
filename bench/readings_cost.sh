#!/usr/bin/env bash
# Cost of the natal readings: whole CGI requests of Know Thyself (NATR) and
# Know your child (CHLD), each drawing and storing its wheel, against the
# notice page ("Service ... is unavailable in this module") in the same run,
# taken in turns so that a change of the machine's load hits all alike.
# Prints medians of wall and CPU time and the ratios to the notice page, then
# the instructions of one request of each (valgrind's callgrind, which load
# does not change).
#   bench/readings_cost.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
[ -x build/vireon ] || scripts/build >/dev/null

work=$(mktemp -d)
port=18122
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

# Runs the program with each environment file in turn, `runs` times; prints
# per file the medians of wall and CPU (user + system) time in ms.
cat >"$work/runtime.c" <<'C'
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
static int cmp(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}
static char** read_env(const char* file) {
    static char buf[16][4096];
    char** env = calloc(17, sizeof(char*));
    FILE* f = fopen(file, "r");
    int n = 0;
    while (n < 16 && fgets(buf[n], sizeof buf[n], f)) {
        buf[n][strcspn(buf[n], "\n")] = 0;
        env[n] = strdup(buf[n]);
        ++n;
    }
    fclose(f);
    return env;
}
static void run(char* prog, char** envp, double* wall, double* cpu) {
    struct timespec a, b;
    clock_gettime(CLOCK_MONOTONIC, &a);
    pid_t pid = fork();
    if (pid == 0) {
        int in = open("/dev/null", O_RDONLY), out = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(out, 1);
        char* args[] = {prog, NULL};
        execve(prog, args, envp);
        _exit(127);
    }
    int st;
    struct rusage ru;
    wait4(pid, &st, 0, &ru);
    clock_gettime(CLOCK_MONOTONIC, &b);
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) { fprintf(stderr, "%s failed\n", prog); exit(1); }
    *cpu = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    *wall = (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6;
}
int main(int argc, char** argv) {
    int runs = atoi(argv[1]), k = argc - 3;
    char** envs[8];
    double *wall[8], *cpu[8];
    for (int j = 0; j < k; ++j) {
        envs[j] = read_env(argv[3 + j]);
        wall[j] = malloc(sizeof(double) * runs);
        cpu[j] = malloc(sizeof(double) * runs);
    }
    for (int i = 0; i < runs + 5; ++i)
        for (int j = 0; j < k; ++j) run(argv[2], envs[j], &wall[j][i < 5 ? 0 : i - 5], &cpu[j][i < 5 ? 0 : i - 5]);
    for (int j = 0; j < k; ++j) {
        qsort(wall[j], runs, sizeof(double), cmp);
        qsort(cpu[j], runs, sizeof(double), cmp);
        printf("%.3f %.3f\n", wall[j][runs / 2], cpu[j][runs / 2]);
    }
    return 0;
}
C
cc -O2 -o "$work/runtime" "$work/runtime.c"

birth="NAT_NAME=Anna Petrova; NAT_PLACE=Moscow; NAT_LAT=55.75; NAT_LON=37.62; NAT_TZ=3; NAT_DST=1; NAT_DAY=15; NAT_MONTH=6; NAT_YEAR=1990; NAT_HOUR=16; NAT_MINUTE=0; GENDER=2; RES_LAT=55.75; RES_LON=37.62"
for rep in MDAY NATR CHLD; do
  printf '%s\n' REQUEST_METHOD=GET SERVER_PROTOCOL=HTTP/1.1 GATEWAY_INTERFACE=CGI/1.1 HTTP_HOST=astro.example \
    REMOTE_ADDR=127.0.0.1 "DOCUMENT_ROOT=$site" "QUERY_STRING=rep=$rep&NoCGILog=1" "HTTP_COOKIE=$birth" \
    >"$work/$rep.env"
done
mapfile -t results < <("$work/runtime" "$runs" "$exe" "$work/MDAY.env" "$work/NATR.env" "$work/CHLD.env")
read -r notice_wall notice_cpu <<<"${results[0]}"
echo "runs per request: $runs (medians)"
i=0
for rep in notice NATR CHLD; do
  read -r wall cpu <<<"${results[$i]}"
  awk -v r="$rep" -v w="$wall" -v c="$cpu" -v nw="$notice_wall" -v nc="$notice_cpu" \
    'BEGIN { printf "%-7s %8.2f ms wall (%.2f x notice), %8.2f ms CPU (%.2f x notice)\n", r, w, w / nw, c, c / nc }'
  i=$((i + 1))
done
if command -v valgrind >/dev/null; then
  for rep in MDAY NATR CHLD; do
    mapfile -t env <"$work/$rep.env"
    n=$(env -i "${env[@]}" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$exe" 2>&1 >/dev/null |
      sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
    echo "$rep instructions: $n"
  done
fi
