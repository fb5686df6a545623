#pragma once
// The operating system's files behind the FileSystem interface: file descriptors, whole-file
// replacement by a file beside the old one and a rename, and the directory search. Before the
// first file or folder is opened (the printer's null device is none) a closed standard error is
// taken by the null device, so that none of them gets its number.

#include "platform/PooledFileSystem.h"
#include "platform/PrinterDevice.h"
#include "platform/posix/ClosedHandles.h"
#include "platform/posix/DirectorySearch.h"
#include "platform/posix/FileReplacement.h"
#include "platform/posix/FileStream.h"

class PlatformFileSystem : public PooledFileSystem<FileStream, FileReplacement, DirectorySearch> {
 public:
  int Open(const char* name, OpenMode mode, ByteStream*& stream) override {
    if (!errorNumberKept_ && (mode != OpenMode::kWrite || !IsPrinterDevicePath(name))) KeepNumber();
    return PooledFileSystem::Open(name, mode, stream);
  }
  bool FindFirst(std::string_view pattern) override {
    if (!errorNumberKept_) KeepNumber();
    return PooledFileSystem::FindFirst(pattern);
  }

 private:
  void KeepNumber() {
    KeepStandardErrorNumber();
    errorNumberKept_ = true;
  }

  bool errorNumberKept_ = false;  // the standard error has been looked at
};
