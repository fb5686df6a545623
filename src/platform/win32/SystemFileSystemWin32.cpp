/*
 * Returns the same WindowsFileSystem at each call, constructed at the first.
 */
#include "platform/SystemFileSystem.h"
#include "platform/win32/WindowsFileSystem.h"

FileSystem& SystemFileSystem() {
  static WindowsFileSystem files;
  return files;
}
