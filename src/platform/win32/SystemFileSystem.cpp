/*
 * Hands out one file system, built at the first call and shared afterwards.
 */
#include "platform/SystemFileSystem.h"

#include "platform/win32/PlatformFileSystem.h"

FileSystem& SystemFileSystem() {
  static PlatformFileSystem files;
  return files;
}
