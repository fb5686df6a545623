/* The file work of an import, as a minimal C program does it: reads the whole text, takes the
   numbers of every record with strtod, writes each record's 1536-byte shape file under the
   record's name and echoes every line read to the standard output.
   Usage: import-files xyp|svs|wri TEXT [whole]
   With "whole" each new name appears only whole, as the program's stores make it: the file is
   written without a name in the folder (O_TMPFILE) and then linked to the name (Linux). */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kImageSize = 1536, kSlots = 256 };

static char image[kImageSize];
static int slot;
static char name[256];
static int open_record;

static void put_value(double v) {
  if (slot < kSlots) memcpy(image + 6 * slot++, &v, 6);
}

static int whole;

/* The file without a name linked to the name: through the descriptor where the system allows a
   user that, else through its name under /proc. */
static int link_unnamed(int fd) {
  if (linkat(fd, "", AT_FDCWD, name, AT_EMPTY_PATH) == 0) return 0;
  char path[32];
  snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  return linkat(AT_FDCWD, path, AT_FDCWD, name, AT_SYMLINK_FOLLOW);
}

static void store(void) {
  if (!open_record) return;
  int fd = whole ? open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666)
                 : open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0 || write(fd, image, kImageSize) != kImageSize || (whole && link_unnamed(fd) != 0) ||
      close(fd) != 0) {
    perror(name);
    exit(1);
  }
  open_record = 0;
}

/* The record name: the header without its tag, blanks removed (.xyp, .svs) or up to "@@"
   (.wri). */
static void start_record(const char* line, size_t length, int wri) {
  store();
  size_t n = 0;
  for (size_t i = 3; i < length && n + 1 < sizeof name; ++i) {
    if (wri && line[i] == '@' && i + 1 < length && line[i + 1] == '@') break;
    if (line[i] != ' ') name[n++] = line[i];
  }
  name[n] = '\0';
  memset(image, 0, sizeof image);
  slot = 0;
  open_record = 1;
}

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && strcmp(argv[3], "whole") == 0)) return 2;
  whole = argc == 4;
  int wri = strcmp(argv[1], "wri") == 0;
  FILE* in = fopen(argv[2], "rb");
  if (!in) return 1;
  fseek(in, 0, SEEK_END);
  long size = ftell(in);
  fseek(in, 0, SEEK_SET);
  char* text = malloc((size_t)size + 1);
  if (!text || fread(text, 1, (size_t)size, in) != (size_t)size) return 1;
  fclose(in);
  text[size] = '\0';
  char line[256];
  for (char* at = text; at < text + size;) {
    char* end = memchr(at, '\n', (size_t)(text + size - at));
    if (!end) end = text + size;
    size_t length = (size_t)(end - at);
    if (length > 0 && at[length - 1] == '\r') --length;
    if (length >= sizeof line) length = sizeof line - 1;
    memcpy(line, at, length);
    line[length] = '\0';
    fwrite(line, 1, length, stdout);
    fputs("\r\n", stdout);
    if (strncmp(line, "$$ ", 3) == 0) {
      start_record(line, length, wri);
    } else if (strncmp(line, "end", 3) == 0) {
      store();
    } else if (open_record && length > 3) {
      const char* x = wri ? strstr(line, "X =") : line + 3;
      if (x) {
        char* rest;
        put_value(strtod(wri ? x + 3 : x, &rest));
        const char* y = wri ? strstr(rest, "Y =") : rest;
        if (y && (wri || *y != '\0')) put_value(strtod(wri ? y + 3 : y, NULL));
      }
    }
    at = end + 1;
  }
  store();
  return 0;
}
