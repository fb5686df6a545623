#include "platform/ProgramLocation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

bool FindProgramFolder(char* folder, std::size_t capacity) {
  if (capacity == 0) return false;
  // Linux names the program's own file here, links resolved.
  ssize_t length = ::readlink("/proc/self/exe", folder, capacity);
  if (length <= 0 || static_cast<std::size_t>(length) >= capacity) return false;
  folder[length] = '\0';
  char* slash = std::strrchr(folder, '/');
  if (slash == nullptr) return false;
  slash[slash == folder ? 1 : 0] = '\0';  // the root keeps its '/'
  return true;
}

bool IsFolder(const char* path) {
  struct stat status;
  return ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}
