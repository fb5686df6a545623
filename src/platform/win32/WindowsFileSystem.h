#pragma once
// The Windows files behind the FileSystem interface: handles from a small fixed pool (the
// program never has more than a few files open at once), each with the state of its store, and
// the directory search.

#include "platform/FileSystem.h"
#include "platform/win32/HandleStream.h"
#include "platform/win32/Win32DirectorySearch.h"
#include "platform/win32/Win32FileReplacement.h"

class WindowsFileSystem : public FileSystem {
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

  HandleStream files_[kMaxOpenFiles];
  Win32FileReplacement stores_[kMaxOpenFiles];
  Win32DirectorySearch search_;
};
