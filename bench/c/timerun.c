/* The timing loop of the whole-run benchmark: runs a command with its standard input from a
   file and its output into a file, a number of times after a few warm-up runs, with an optional
   preparation command before each run (not timed). Prints the median and the smallest wall
   time in milliseconds, the peak resident memory in KiB, and the median user and system times
   in milliseconds:
     timerun RUNS INPUT OUTPUT PREPARE COMMAND [ARGS...] [--versus COMMAND [ARGS...]]
   (PREPARE "" for none). With --versus the two commands run in turns, so that a change in the
   machine's load falls on both alike, and a line is printed for each. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

struct samples {
  double* wall;
  double* user;
  double* system;
  long peak;
};

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int compare(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return x < y ? -1 : x > y;
}

/* One run of argv; returns 0, or 1 when it could not run or failed to start. */
static int run_once(char** argv, const char* input, const char* output, const char* prepare,
                    struct samples* s, int index) {
  if (prepare[0] != '\0' && system(prepare) != 0) return 1;
  double start = now_ms();
  pid_t child = fork();
  if (child == 0) {
    int in = open(input, O_RDONLY);
    int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    execv(argv[0], argv);
    _exit(127);
  }
  int status;
  struct rusage usage;
  if (wait4(child, &status, 0, &usage) < 0) return 1;
  double elapsed = now_ms() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) return 1;
  if (index >= 0) {
    s->wall[index] = elapsed;
    s->user[index] = usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3;
    s->system[index] = usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
  }
  if (usage.ru_maxrss > s->peak) s->peak = usage.ru_maxrss;
  return 0;
}

static void report(struct samples* s, int runs) {
  qsort(s->wall, (size_t)runs, sizeof *s->wall, compare);
  qsort(s->user, (size_t)runs, sizeof *s->user, compare);
  qsort(s->system, (size_t)runs, sizeof *s->system, compare);
  printf("%.3f %.3f %ld %.3f %.3f\n", s->wall[runs / 2], s->wall[0], s->peak, s->user[runs / 2],
         s->system[runs / 2]);
}

int main(int argc, char** argv) {
  if (argc < 6) return 2;
  int runs = atoi(argv[1]);
  const char* input = argv[2];
  const char* output = argv[3];
  const char* prepare = argv[4];
  char** first = argv + 5;
  char** second = NULL;
  for (int i = 5; i < argc; ++i) {
    if (strcmp(argv[i], "--versus") == 0) {
      argv[i] = NULL;
      second = argv + i + 1;
      break;
    }
  }
  if (runs < 1 || (second != NULL && second[0] == NULL)) return 2;
  struct samples a = {calloc((size_t)runs, sizeof(double)), calloc((size_t)runs, sizeof(double)),
                      calloc((size_t)runs, sizeof(double)), 0};
  struct samples b = {calloc((size_t)runs, sizeof(double)), calloc((size_t)runs, sizeof(double)),
                      calloc((size_t)runs, sizeof(double)), 0};
  const int warmups = 2;
  for (int i = -warmups; i < runs; ++i) {
    if (run_once(first, input, output, prepare, &a, i) != 0) return 1;
    if (second != NULL && run_once(second, input, output, prepare, &b, i) != 0) return 1;
  }
  report(&a, runs);
  if (second != NULL) report(&b, runs);
  return 0;
}
