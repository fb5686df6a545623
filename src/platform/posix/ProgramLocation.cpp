#include "platform/ProgramLocation.h"

#include <elf.h>
#include <errno.h>
#include <limits.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// The program was started by naming it to the dynamic loader (ld.so PROGRAM, as the i686 tests
// do): the kernel then ran the loader as the program, so /proc/self/exe names the loader and no
// interpreter was mapped for it, though the program asks for one.
bool StartedThroughTheLoader() {
  if (::getauxval(AT_BASE) != 0) return false;
  const auto* headers = reinterpret_cast<const ElfW(Phdr)*>(::getauxval(AT_PHDR));
  unsigned long count = ::getauxval(AT_PHNUM);
  for (unsigned long i = 0; headers != nullptr && i < count; ++i) {
    if (headers[i].p_type == PT_INTERP) return true;
  }
  return false;
}

}  // namespace

bool FindProgramFolder(char* folder, std::size_t capacity) {
  char path[PATH_MAX];
  if (StartedThroughTheLoader()) {
    // The loader hands the program the path it was named by as its argv[0].
    if (::realpath(program_invocation_name, path) == nullptr) return false;
  } else {
    // Linux names the program's own file here, links resolved.
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return false;
    path[length] = '\0';
  }
  char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return false;
  slash[slash == path ? 1 : 0] = '\0';  // the root keeps its '/'
  if (std::strlen(path) >= capacity) return false;
  std::memcpy(folder, path, std::strlen(path) + 1);
  return true;
}

bool IsFolder(const char* path) {
  struct stat status;
  return ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}
