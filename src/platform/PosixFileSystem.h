#pragma once
// The operating system's files behind the FileSystem interface: file descriptors from a small
// fixed pool (the program never has more than a few files open at once), each with the state of
// its store, and the directory search.

#include "platform/ByteStream.h"
#include "platform/DirectorySearch.h"
#include "platform/FileReplacement.h"
#include "platform/FileSystem.h"

class PosixFileSystem : public FileSystem {
 public:
  int Open(const char* name, OpenMode mode, ByteStream*& stream) override;
  int Close(ByteStream* stream) override;
  void Abandon(ByteStream* stream) override;
  bool FindFirst(std::string_view pattern) override { return search_.FindFirst(pattern); }
  bool FindNext() override { return search_.FindNext(); }
  std::string_view FoundName() const override { return search_.Name(); }

 private:
  static constexpr int kMaxOpenFiles = 4;
  // The pool slot of a stream Open gave, or -1.
  int SlotOf(const ByteStream* stream) const;

  FdStream files_[kMaxOpenFiles];
  FileReplacement stores_[kMaxOpenFiles];
  DirectorySearch search_;
};
