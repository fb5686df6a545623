#pragma once
// The system's files behind the FileSystem interface, the same on every platform: streams from a
// small fixed pool (the program never has more than a few files open at once), each with the
// state of its store, the directory search, and the printer's null device written to no file. The
// platform gives the three parts: its file stream, its whole-file replacement and its directory
// search (PlatformFileSystem.h, and the Windows twin in win32/).

#include "platform/FileSystem.h"
#include "platform/IoErrorCodes.h"
#include "platform/PrinterDevice.h"

template <typename Stream, typename Replacement, typename Search>
class PooledFileSystem : public FileSystem {
 public:
  int Open(const char* name, OpenMode mode, ByteStream*& stream) override {
    if (mode == OpenMode::kWrite && IsPrinterDevicePath(name)) {
      stream = &printer_;  // opens, closes and takes every byte without fail, as the device would
      return 0;
    }
    for (int slot = 0; slot < kMaxOpenFiles; ++slot) {
      Stream& file = files_[slot];
      if (file.IsOpen()) continue;
      int code = 0;
      switch (mode) {
        case OpenMode::kRead:
          code = file.OpenForReading(name);
          break;
        case OpenMode::kWrite:
          code = file.CreateForWriting(name);
          break;
        case OpenMode::kReplace:
          code = stores_[slot].Begin(name, file);
          break;
        case OpenMode::kReplaceNew:
          // Where the last names were taken (a run over the files of an earlier one), the
          // shortcut would only cost a second try: the store looks first until a name is new.
          if (!namesTaken_) {
            code = stores_[slot].BeginForNewName(name, file);
          } else if (code = stores_[slot].Begin(name, file); code == 0) {
            namesTaken_ = !stores_[slot].WritesANewName();
          }
          break;
      }
      if (code == 0) stream = &file;
      return code;
    }
    return io_code::kTooManyFiles;
  }

  int Close(ByteStream* stream) override {
    if (stream == &printer_) return 0;
    int slot = SlotOf(stream);
    if (slot < 0) return io_code::kNotOpen;
    if (stores_[slot].InProgress()) {
      int code = stores_[slot].Commit(files_[slot]);
      if (code == kStoreAgain) namesTaken_ = true;
      return code;
    }
    return files_[slot].Close();
  }

  void Abandon(ByteStream* stream) override {
    int slot = SlotOf(stream);
    if (slot < 0) return;
    if (stores_[slot].InProgress()) {
      stores_[slot].Abandon(files_[slot]);
    } else {
      files_[slot].Close();
    }
  }

  bool WritesUnnamed(const ByteStream* stream) const override {
    int slot = SlotOf(stream);
    return slot >= 0 && stores_[slot].WritesUnnamed();
  }

  int CheckStore(const char* name) override { return Replacement::Check(name); }

  bool FindFirst(std::string_view pattern) override { return search_.FindFirst(pattern); }
  bool FindNext() override { return search_.FindNext(); }
  std::string_view FoundName() const override { return search_.Name(); }

 private:
  static constexpr int kMaxOpenFiles = 4;

  // The pool slot of a stream Open gave, or -1.
  int SlotOf(const ByteStream* stream) const {
    for (int slot = 0; slot < kMaxOpenFiles; ++slot) {
      if (&files_[slot] == stream && files_[slot].IsOpen()) return slot;
    }
    return -1;
  }

  Stream files_[kMaxOpenFiles];
  Replacement stores_[kMaxOpenFiles];
  Search search_;
  NullDevice printer_;
  bool namesTaken_ = false;  // the last kReplaceNew store found its name taken
};
