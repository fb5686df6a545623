#pragma once
// Files in memory behind the FileSystem interface, so that stores, restores, imports and
// listings run in tests without a folder on disk, and faults can be put where a test wants them:
// a write that fails after a number of bytes, a close that fails. A store (OpenMode::kReplace)
// keeps the contract of the operating system's files: a new name is made at once and removed
// again when the store fails; an existing file gets a new file beside it (".<name>.new") that
// takes its place at the close, or is removed. A kReplaceNew store is
// written beside the name and takes it at the close, or answers kStoreAgain when a file has it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

class MemoryFileSystem final : public FileSystem {
 public:
  MemoryFileSystem();
  ~MemoryFileSystem() override;

  struct File {
    std::string bytes;
    bool readOnly = false;
  };

  // The files by name, in the order they were made (the order a listing finds them in).
  void Put(const std::string& name, std::string bytes, bool readOnly = false);
  bool Has(const std::string& name) const { return files_.count(name) != 0; }
  const std::string& Bytes(const std::string& name) const { return files_.at(name).bytes; }
  std::vector<std::string> Names() const { return order_; }

  // Faults: a write stream takes this many bytes in all and then fails with writeFailCode
  // (negative: no fault); a close fails with closeFailCode (0: none).
  long writeFailAfter = -1;
  int writeFailCode = 101;
  int closeFailCode = 0;
  // Called in every write of a store once its bytes are taken (a signal in the middle of it).
  void (*afterStoreWrite)() = nullptr;

  int Open(const char* name, OpenMode mode, ByteStream*& stream) override;
  int Close(ByteStream* stream) override;
  void Abandon(ByteStream* stream) override;
  bool WritesUnnamed(const ByteStream* stream) const override;
  int CheckStore(const char* name) override;
  bool FindFirst(std::string_view pattern) override;
  bool FindNext() override;
  std::string_view FoundName() const override { return found_; }

 private:
  class Stream;
  void Erase(const std::string& name);
  std::vector<std::unique_ptr<Stream>>::iterator Find(ByteStream* stream);

  std::map<std::string, File> files_;
  std::vector<std::string> order_;
  std::vector<std::unique_ptr<Stream>> open_;
  std::string pattern_;
  std::size_t searchAt_ = 0;
  std::string found_;
};
