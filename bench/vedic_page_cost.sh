#!/usr/bin/env bash
# Cost of the Vedic chart page (JCHT: two charts, one picture, the dasa and
# sarva tables) against the notice page of a report without a generator,
# through the real program in the same run: medians of the wall and CPU
# times, and the instructions counted by callgrind.
#   bench/vedic_page_cost.sh [runs] [site folder]   (default 200, run/site of scripts/serve)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
site=$(cd "${2:-run/site}" && pwd)
exe=$site/cgi-bin/vireon
[ -x "$exe" ] || { echo "no program in $site/cgi-bin: run scripts/serve first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Runs the two environments (separated by "--") alternately, so that a change
# of the machine's load hits both alike; prints the medians of wall and CPU
# time in ms: first wall, second wall, first CPU, second CPU.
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
static double run(char* prog, char** envp, double* cpu) {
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
    *cpu = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) { fprintf(stderr, "%s failed\n", prog); exit(1); }
    return (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6;
}
int main(int argc, char** argv) {
    int runs = atoi(argv[1]);
    char** envA = argv + 3;
    char** envB = envA;
    while (strcmp(*envB, "--") != 0) ++envB;
    *envB++ = NULL;
    double *a = malloc(sizeof(double) * runs), *b = malloc(sizeof(double) * runs);
    double *ac = malloc(sizeof(double) * runs), *bc = malloc(sizeof(double) * runs);
    for (int i = 0; i < 10; ++i) { double c; run(argv[2], envA, &c); run(argv[2], envB, &c); }
    for (int i = 0; i < runs; ++i) {
        a[i] = run(argv[2], envA, &ac[i]);
        b[i] = run(argv[2], envB, &bc[i]);
    }
    qsort(a, runs, sizeof(double), cmp);
    qsort(b, runs, sizeof(double), cmp);
    qsort(ac, runs, sizeof(double), cmp);
    qsort(bc, runs, sizeof(double), cmp);
    printf("%.3f %.3f %.3f %.3f\n", a[runs / 2], b[runs / 2], ac[runs / 2], bc[runs / 2]);
    return 0;
}
C
cc -O2 -o "$work/runtime" "$work/runtime.c"

cookies="NAT_NAME=Bench; NAT_DAY=17; NAT_MONTH=5; NAT_YEAR=1990; NAT_HOUR=11; NAT_MINUTE=3; NAT_TZ=3;"
cookies+=" NAT_LAT=55.75; NAT_LON=37.62; GENDER=1; RES_LAT=51.5; RES_LON=-0.12; RES_YEAR=2026; RES_MONTH=6"
common=(REQUEST_METHOD=GET SERVER_PROTOCOL=HTTP/1.1 GATEWAY_INTERFACE=CGI/1.1 "DOCUMENT_ROOT=$site"
        "HTTP_COOKIE=$cookies")
vedic=("${common[@]}" "QUERY_STRING=rep=JCHT&NoCGILog=1")
notice=("${common[@]}" "QUERY_STRING=rep=SEXX&NoCGILog=1")
read -r v_ms n_ms v_cpu n_cpu < <("$work/runtime" "$runs" "$exe" "${vedic[@]}" -- "${notice[@]}")
echo "runs per page:  $runs"
echo "notice page:    $n_ms ms wall, $n_cpu ms CPU (medians)"
echo "Vedic page:     $v_ms ms wall, $v_cpu ms CPU (medians)"
awk -v v="$v_ms" -v n="$n_ms" -v vc="$v_cpu" -v nc="$n_cpu" \
  'BEGIN { printf "ratio:          %.2f x wall, %.2f x CPU\n", v / n, vc / nc }'
if command -v valgrind >/dev/null; then
  count() {
    env -i "$@" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$exe" 2>&1 >/dev/null |
      sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
  }
  vi=$(count "${vedic[@]}")
  ni=$(count "${notice[@]}")
  awk -v v="$vi" -v n="$ni" 'BEGIN { printf "instructions:   Vedic %.1f M, notice %.1f M, ratio %.2f\n", v / 1e6, n / 1e6, v / n }'
fi
