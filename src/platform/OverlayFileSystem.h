#pragma once
// The files of a dry run: another file system read as it stands, with every store kept in memory
// above it. A restore or a listing after a store sees what was stored, exactly as after a real
// store; the file system below is never written. Whether a store would be refused (a read-only
// file, a folder of that name, a folder that does not exist) is asked of the file system below
// (CheckStore), so that the run meets the same failures as a real one; a full disk, which shows
// only in the writing, is not met. A store to a character device (a real run writes it in place,
// as "/dev/full" or NUL) and the printer's device go to the device itself.
//
// Each name stored to is noted once, in the order of its first store, with what it holds now and
// what the name held before the run (its first kMaxFileSize bytes), for the list at the end.
// Room is fixed: kMaxStores names of up to kMaxFileSize bytes each (the program's stores are
// 1536-byte shape files); a store beyond it fails as too many open files (4), a larger file as
// a full disk (101). The listings find the files stored under new names after those of the
// file system below, in the order they were stored.

#include <cstdint>
#include <string_view>

#include "platform/FileSystem.h"

class OverlayFileSystem final : public FileSystem {
 public:
  static constexpr int kMaxStores = 256;
  static constexpr int kMaxFileSize = 1536;
  static constexpr int kMaxName = 255;

  enum class Outcome : std::uint8_t { kStored, kDevice, kRefused };

  // A name the run stored to. (No member has a start value: the room of the names not noted yet
  // is never touched, so that a run that is no dry run does not pay for it.)
  struct Store {
    Outcome outcome;
    bool stored;   // kStored: a store of it has been closed (bytes holds the file)
    bool existed;  // the name held a file before the run (old holds its start)
    int refusal;   // kRefused: the code the store met
    int nameLength;
    int size;
    int oldSize;
    char name[kMaxName + 1];
    std::uint8_t bytes[kMaxFileSize];
    std::uint8_t old[kMaxFileSize];

    std::string_view Name() const { return {name, static_cast<std::size_t>(nameLength)}; }
  };

  explicit OverlayFileSystem(FileSystem& below) : below_(&below) {}
  OverlayFileSystem(const OverlayFileSystem&) = delete;
  OverlayFileSystem& operator=(const OverlayFileSystem&) = delete;

  int StoreCount() const { return storeCount_; }
  const Store& StoreAt(int i) const { return stores_[i]; }

  int Open(const char* name, OpenMode mode, ByteStream*& stream) override;
  int Close(ByteStream* stream) override;
  void Abandon(ByteStream* stream) override;
  int CheckStore(const char* name) override;
  bool FindFirst(std::string_view pattern) override;
  bool FindNext() override;
  std::string_view FoundName() const override { return found_; }

 private:
  // A stream on a file in memory: the bytes of a store being written, or a stored file read.
  class MemoryStream final : public ByteStream {
   public:
    int Read(std::uint8_t* bytes, int size) override;
    int Write(const std::uint8_t* bytes, int size) override;

    Store* store = nullptr;  // the name it reads or writes (null: the stream is free)
    bool writing = false;
    int at = 0;
    int size = 0;
    std::uint8_t bytes[kMaxFileSize];
  };

  Store* Find(std::string_view name);
  Store* Note(const char* name, Outcome outcome);
  MemoryStream* Free();
  MemoryStream* Ours(ByteStream* stream);
  bool FindNextStored();

  static constexpr int kMaxStreams = 4;
  FileSystem* below_;
  int storeCount_ = 0;
  Store stores_[kMaxStores];
  MemoryStream streams_[kMaxStreams];
  // The search: the file system below first, then the names stored that were new.
  bool searchingBelow_ = false;
  int searchAt_ = 0;
  char patternFolder_[kMaxName + 1];
  int patternFolderLength_ = 0;
  char patternName_[kMaxName + 1];
  int patternNameLength_ = 0;
  std::string_view found_;
};
