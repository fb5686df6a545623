/*
 * Gives every caller the same file system object, built on the first call.
 */
#include "platform/SystemFileSystem.h"

#include "platform/posix/PlatformFileSystem.h"

FileSystem& SystemFileSystem() {
  static PlatformFileSystem files;
  return files;
}
