/* The timing loop used when hyperfine is not installed: runs a command with its standard input
   from a file and its output into a file, a number of times after a few warm-up runs, with an
   optional preparation command before each run (not timed). Prints the median and the smallest
   wall time in milliseconds, the peak resident memory in KiB, and the median user and system
   times in milliseconds:
     timerun RUNS INPUT OUTPUT PREPARE COMMAND [ARGS...]      (PREPARE "" for none) */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int compare(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return x < y ? -1 : x > y;
}

int main(int argc, char** argv) {
  if (argc < 6) return 2;
  int runs = atoi(argv[1]);
  const char* input = argv[2];
  const char* output = argv[3];
  const char* prepare = argv[4];
  double* times = calloc((size_t)runs, sizeof *times);
  double* user = calloc((size_t)runs, sizeof *user);
  double* system_ = calloc((size_t)runs, sizeof *system_);
  long peak = 0;
  int warmups = 2;
  for (int i = -warmups; i < runs; ++i) {
    if (prepare[0] != '\0' && system(prepare) != 0) return 1;
    double start = now_ms();
    pid_t child = fork();
    if (child == 0) {
      int in = open(input, O_RDONLY);
      int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in < 0 || out < 0) _exit(127);
      dup2(in, 0);
      dup2(out, 1);
      execv(argv[5], argv + 5);
      _exit(127);
    }
    int status;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) < 0) return 1;
    double elapsed = now_ms() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) return 1;
    if (i >= 0) {
      times[i] = elapsed;
      user[i] = usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3;
      system_[i] = usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
    }
    if (usage.ru_maxrss > peak) peak = usage.ru_maxrss;
  }
  qsort(times, (size_t)runs, sizeof *times, compare);
  qsort(user, (size_t)runs, sizeof *user, compare);
  qsort(system_, (size_t)runs, sizeof *system_, compare);
  printf("%.3f %.3f %ld %.3f %.3f\n", times[runs / 2], times[0], peak, user[runs / 2],
         system_[runs / 2]);
  return 0;
}
