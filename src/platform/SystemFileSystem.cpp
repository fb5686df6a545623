/*
 * Gives every caller the same file system, built on the first call.
 */
#include "platform/SystemFileSystem.h"

#include "platform/PosixFileSystem.h"

FileSystem& SystemFileSystem() {
  static PosixFileSystem files;
  return files;
}
