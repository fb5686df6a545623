/* What a new name costs on the file system of the working folder, each way of making one side
   by side: FILES files of 1536 bytes are stored to new names in a fresh folder, the ways taking
   turns for ROUNDS rounds, and the median time per file of each way is printed.
     new-names FILES ROUNDS
   The ways:
     in place      create the name, write, close: a kill or a crash between the create and the
                   write leaves a cut file under the name (the C floor of the imports);
     unnamed       a file without a name in the folder, written, then linked to the name and
                   closed: the name appears whole or not at all (the program's store);
     unnamed+stat  the same after a look at the name (the program looks first, so that a name it
                   must refuse or a device is known before anything is written);
     hidden        a hidden name created and written, renamed to the name where it is still free
                   (the way where a file system has no unnamed files).
   Linux only (O_TMPFILE, renameat2). */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

enum { kImageSize = 1536, kWays = 4, kMaxRounds = 99 };

static const char* const kWayNames[kWays] = {"in place", "unnamed", "unnamed+stat", "hidden"};
static char image[kImageSize];

static double now_us(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

static void fail(const char* what) {
  perror(what);
  exit(1);
}

static void store(int way, const char* name, const char* hidden) {
  int fd = -1;
  struct stat info;
  switch (way) {
    case 0:
      fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 || write(fd, image, kImageSize) != kImageSize) fail(name);
      break;
    case 2:
      if (lstat(name, &info) == 0) fail("the name exists already");
      /* fall through */
    case 1:
      fd = open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
      if (fd < 0 || write(fd, image, kImageSize) != kImageSize) fail("O_TMPFILE");
      if (linkat(fd, "", AT_FDCWD, name, AT_EMPTY_PATH) != 0) {
        char path[32];
        snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
        if (linkat(AT_FDCWD, path, AT_FDCWD, name, AT_SYMLINK_FOLLOW) != 0) fail("linkat");
      }
      break;
    case 3:
      fd = open(hidden, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 || write(fd, image, kImageSize) != kImageSize) fail(hidden);
      if (renameat2(AT_FDCWD, hidden, AT_FDCWD, name, RENAME_NOREPLACE) != 0) fail("renameat2");
      break;
  }
  if (close(fd) != 0) fail("close");
}

/* Microseconds per file of one round of way in a fresh folder. */
static double round_us(int way, int files) {
  char folder[] = "new-names.XXXXXX";
  if (mkdtemp(folder) == NULL || chdir(folder) != 0) fail("a scratch folder");
  char name[32];
  char hidden[32];
  double start = now_us();
  for (int i = 0; i < files; ++i) {
    snprintf(name, sizeof name, "F%06d.SHP", i);
    snprintf(hidden, sizeof hidden, ".new-%06d", i);
    store(way, name, hidden);
  }
  double per_file = (now_us() - start) / files;
  for (int i = 0; i < files; ++i) {
    snprintf(name, sizeof name, "F%06d.SHP", i);
    unlink(name);
  }
  if (chdir("..") != 0 || rmdir(folder) != 0) fail("removing the scratch folder");
  return per_file;
}

static int by_value(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: new-names FILES ROUNDS\n");
    return 2;
  }
  int files = atoi(argv[1]);
  int rounds = atoi(argv[2]);
  if (files < 1 || rounds < 1 || rounds > kMaxRounds) {
    fprintf(stderr, "new-names: FILES at least 1, ROUNDS 1 to %d\n", kMaxRounds);
    return 2;
  }
  static double times[kWays][kMaxRounds];
  for (int r = 0; r < rounds; ++r)
    for (int way = 0; way < kWays; ++way) times[way][r] = round_us(way, files);
  double floor = 0;
  for (int way = 0; way < kWays; ++way) {
    qsort(times[way], (size_t)rounds, sizeof times[way][0], by_value);
    double median = times[way][rounds / 2];
    if (way == 0) floor = median;
    printf("%-13s %7.2f us a file  %5.2fx\n", kWayNames[way], median, median / floor);
  }
  return 0;
}
