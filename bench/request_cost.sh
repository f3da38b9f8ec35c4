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
# Runs the empty program and the CGI program alternately, `runs` times each
# (so that a change of the machine's load hits both alike), stdin from
# /dev/null and stdout discarded; prints the medians of the wall time and of
# the CPU time (user + system) in ms: empty, program, empty CPU, program CPU.
cat >"$work/runtime.c" <<'C'
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
static int cmp(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}
static double cpu_ms;  /* user + system time of the last child */
static double run(char* prog, char** envp) {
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
    cpu_ms = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    clock_gettime(CLOCK_MONOTONIC, &b);
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) { fprintf(stderr, "%s failed\n", prog); exit(1); }
    return (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6;
}
int main(int argc, char** argv) {
    int runs = atoi(argv[1]);
    char* noenv[] = {NULL};
    double* e = malloc(sizeof(double) * runs);
    double* p = malloc(sizeof(double) * runs);
    double* ec = malloc(sizeof(double) * runs);
    double* pc = malloc(sizeof(double) * runs);
    for (int i = 0; i < 10; ++i) { run(argv[2], noenv); run(argv[3], argv + 4); }  /* warm up */
    for (int i = 0; i < runs; ++i) {
        e[i] = run(argv[2], noenv);
        ec[i] = cpu_ms;
        p[i] = run(argv[3], argv + 4);
        pc[i] = cpu_ms;
    }
    qsort(e, runs, sizeof(double), cmp);
    qsort(p, runs, sizeof(double), cmp);
    qsort(ec, runs, sizeof(double), cmp);
    qsort(pc, runs, sizeof(double), cmp);
    printf("%.3f %.3f %.3f %.3f\n", e[runs / 2], p[runs / 2], ec[runs / 2], pc[runs / 2]);
    return 0;
}
C
cc -O2 -o "$work/empty" "$work/empty.c"
cc -O2 -o "$work/runtime" "$work/runtime.c"

env=(REQUEST_METHOD=GET QUERY_STRING= SERVER_PROTOCOL=HTTP/1.1 GATEWAY_INTERFACE=CGI/1.1 "$@")
read -r empty_ms prog_ms empty_cpu prog_cpu < <("$work/runtime" "$runs" "$work/empty" "$exe" "${env[@]}")
echo "runs per program:     $runs"
echo "empty C program:      $empty_ms ms wall, $empty_cpu ms CPU (medians)"
echo "vireon, one request:  $prog_ms ms wall, $prog_cpu ms CPU (medians)"
awk -v p="$prog_ms" -v e="$empty_ms" 'BEGIN { printf "ratio:                %.2f x the empty program\n", p / e }'
echo "shared libraries of $exe ($(ldd "$exe" | wc -l)):"
ldd "$exe" | sed 's/^/  /'
if ldd "$exe" | grep -Eq 'libgd|libswe'; then
  echo "WARNING: libgd or libswe is linked dynamically" >&2
fi
