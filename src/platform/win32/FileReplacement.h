#pragma once
// One store to a named file on Windows, with the guarantees of FileReplacement.h: the name holds
// at every moment either its whole old file or the whole new one. A name that does not exist yet
// is created exclusively (CREATE_NEW) and deleted again when the store fails. An existing file
// is written as a new hidden file beside it, flushed to the disk (FlushFileBuffers) and moved
// over the old one (MoveFileExW, replacing it and writing through) only once every byte and the
// close have succeeded. A character device (NUL, CON) is written in place. A file with the
// read-only attribute, or a folder, is refused with 5.

#include "platform/win32/FileStream.h"
#include "platform/win32/WideName.h"

class FileReplacement {
 public:
  // Opens stream for the new contents of name; returns 0 or a code.
  int Begin(const char* name, FileStream& stream);
  // Closes stream and gives the name the new contents; returns 0, or a code when the name kept
  // what it held before (and nothing else is left behind).
  int Commit(FileStream& stream);
  // Closes stream and leaves the name as it was before Begin, with nothing left behind.
  void Abandon(FileStream& stream);
  bool InProgress() const { return kind_ != Kind::kNone; }

 private:
  enum class Kind { kNone, kNewFile, kReplace, kDevice };

  int CreateReplacement(FileStream& stream);

  Kind kind_ = Kind::kNone;
  wchar_t target_[kMaxWideName] = {};     // the name the store gives the new contents
  wchar_t temporary_[kMaxWideName] = {};  // the new file before its move (kReplace)
};
