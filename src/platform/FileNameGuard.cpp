/*
 * Holds one process-wide guard function and asks it about file names.
 */
#include "platform/FileNameGuard.h"

namespace {
FileNameGuard fileNameGuard = nullptr;
}

void SetFileNameGuard(FileNameGuard guard) {
  fileNameGuard = guard;
}

bool FileNameAllowed(const char* name) {
  return fileNameGuard == nullptr || fileNameGuard(name);
}
