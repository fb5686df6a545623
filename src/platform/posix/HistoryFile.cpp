#include "platform/posix/HistoryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool Join(char* out, std::size_t room, const char* head, const char* tail) {
  int n = std::snprintf(out, room, "%s%s", head, tail);
  return n > 0 && static_cast<std::size_t>(n) < room;
}

// Creates every folder above the file that is missing, for the user alone.
void MakeFolders(const char* path) {
  char folder[4096];
  std::snprintf(folder, sizeof folder, "%s", path);
  for (char* slash = std::strchr(folder + 1, '/'); slash != nullptr;
       slash = std::strchr(slash + 1, '/')) {
    *slash = '\0';
    if (::mkdir(folder, 0700) != 0 && errno != EEXIST) return;
    *slash = '/';
  }
}

// Reads the lines of file one by one; a line longer than the capacity is cut and the rest of it
// passed over. Returns false at the end.
bool NextLine(std::FILE* file, std::uint8_t* line, int& length) {
  length = 0;
  int c = std::fgetc(file);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::fgetc(file)) {
    if (length < kHistoryLineCapacity) line[length++] = static_cast<std::uint8_t>(c);
  }
  return true;
}

}  // namespace

bool HistoryFile::Locate(const char* name) {
  char tail[64];
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/' && Join(tail, sizeof tail, "/vordix/", name))
    return Join(path_, sizeof path_, state, tail);
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/' && Join(tail, sizeof tail, "/.local/state/vordix/", name))
    return Join(path_, sizeof path_, home, tail);
  path_[0] = '\0';
  return false;
}

void HistoryFile::Load(LineTaker take, void* context) {
  if (path_[0] == '\0') return;
  std::FILE* file = std::fopen(path_, "rb");
  if (file == nullptr) return;
  std::uint8_t line[kHistoryLineCapacity];
  int length = 0;
  long count = 0;
  while (NextLine(file, line, length)) ++count;
  const long skip = count > kHistoryCapacity ? count - kHistoryCapacity : 0;
  std::rewind(file);
  for (long i = 0; NextLine(file, line, length); ++i) {
    if (i < skip) continue;
    take(context, line, length);
    std::memcpy(last_, line, static_cast<std::size_t>(length));
    lastLength_ = length;
  }
  std::fclose(file);
  if (skip > 0) CutTo(skip);
}

// Rewrites the file without its first skip lines, through a new file put in its place.
void HistoryFile::CutTo(long skip) {
  char fresh[sizeof path_ + 8];
  if (!Join(fresh, sizeof fresh, path_, ".new")) return;
  std::FILE* from = std::fopen(path_, "rb");
  if (from == nullptr) return;
  int fd = ::open(fresh, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  std::FILE* to = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (to == nullptr) {
    if (fd >= 0) ::close(fd);
    std::fclose(from);
    return;
  }
  std::uint8_t line[kHistoryLineCapacity];
  int length = 0;
  for (long i = 0; NextLine(from, line, length); ++i) {
    if (i < skip) continue;
    std::fwrite(line, 1, static_cast<std::size_t>(length), to);
    std::fputc('\n', to);
  }
  std::fclose(from);
  bool written = std::fclose(to) == 0;
  if (written) {
    std::rename(fresh, path_);
  } else {
    std::remove(fresh);
  }
}

void HistoryFile::Append(const std::uint8_t* line, int length) {
  if (path_[0] == '\0' || length <= 0) return;
  if (length > kHistoryLineCapacity) length = kHistoryLineCapacity;
  if (length == lastLength_ && std::memcmp(line, last_, static_cast<std::size_t>(length)) == 0)
    return;
  std::memcpy(last_, line, static_cast<std::size_t>(length));
  lastLength_ = length;
  MakeFolders(path_);
  int fd = ::open(path_, O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  // A last line without its line feed (a file cut short, or written by another program) gets
  // one first: the new line stays a line of its own.
  std::uint8_t entry[kHistoryLineCapacity + 2];
  std::size_t size = 0;
  struct stat info;
  std::uint8_t lastByte = '\n';
  if (::fstat(fd, &info) == 0 && info.st_size > 0 &&
      ::pread(fd, &lastByte, 1, info.st_size - 1) == 1 && lastByte != '\n') {
    entry[size++] = '\n';
  }
  std::memcpy(entry + size, line, static_cast<std::size_t>(length));
  size += static_cast<std::size_t>(length);
  entry[size++] = '\n';
  ssize_t written = ::write(fd, entry, size);
  (void)written;  // a history that cannot be kept costs the user nothing else
  ::close(fd);
}
