/* Times whole processes, for the request benchmarks.
 *
 *   cgi_runtime RUNS PROGRAM ENVFILE [PROGRAM ENVFILE ...]
 *
 * Runs each program with the environment of its file (one NAME=value a line;
 * "-" for none) in turn, RUNS times after ten warm-up rounds, so that a
 * change of the machine's load hits all alike; standard input from /dev/null,
 * standard output discarded. Prints one line per program: the medians of the
 * wall time and of the CPU time (user + system), in ms. */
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
    char** env = calloc(65, sizeof(char*));
    if (strcmp(file, "-") == 0) return env;
    FILE* f = fopen(file, "r");
    if (!f) { perror(file); exit(1); }
    char line[8192];
    for (int n = 0; n < 64 && fgets(line, sizeof line, f); ++n) {
        line[strcspn(line, "\n")] = 0;
        env[n] = strdup(line);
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
    if (argc < 4 || argc % 2 != 0) {
        fprintf(stderr, "usage: cgi_runtime RUNS PROGRAM ENVFILE [PROGRAM ENVFILE ...]\n");
        return 2;
    }
    int runs = atoi(argv[1]), k = (argc - 2) / 2;
    if (runs < 1) runs = 1;
    char*** envs = malloc(sizeof(char**) * k);
    double **wall = malloc(sizeof(double*) * k), **cpu = malloc(sizeof(double*) * k);
    for (int j = 0; j < k; ++j) {
        envs[j] = read_env(argv[3 + 2 * j]);
        wall[j] = malloc(sizeof(double) * runs);
        cpu[j] = malloc(sizeof(double) * runs);
    }
    double w, c;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < k; ++j) run(argv[2 + 2 * j], envs[j], &w, &c);
    for (int i = 0; i < runs; ++i)
        for (int j = 0; j < k; ++j) run(argv[2 + 2 * j], envs[j], &wall[j][i], &cpu[j][i]);
    for (int j = 0; j < k; ++j) {
        qsort(wall[j], runs, sizeof(double), cmp);
        qsort(cpu[j], runs, sizeof(double), cmp);
        printf("%.3f %.3f\n", wall[j][runs / 2], cpu[j][runs / 2]);
    }
    return 0;
}
