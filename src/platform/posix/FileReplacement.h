#pragma once
// One store to a named file, so that the name holds at every moment either its whole old file
// or the whole new one. A name that does not exist yet is created exclusively and removed again
// when the store fails. An ordinary file is written as a new file of a name of its own in the
// same folder, flushed to the disk, and renamed over the old one only once every byte and the
// close have succeeded (its permission bits, and its owner where the system allows, are the old
// file's). A character device is written in place. Symbolic links are followed to the file they
// name; a file with other hard links is parted from them (they keep the old contents).

#include <sys/stat.h>

#include <climits>

#include "platform/posix/FileStream.h"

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

  int CreateNew(const char* name, FileStream& stream);
  int OpenDevice(FileStream& stream);
  int CreateReplacement(const struct stat& old, FileStream& stream);

  Kind kind_ = Kind::kNone;
  char target_[PATH_MAX] = {};     // the file the store gives the new contents, links resolved
  char temporary_[PATH_MAX] = {};  // the new file before its rename (kReplace)
};
