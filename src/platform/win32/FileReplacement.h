#pragma once
// One store to a named file on Windows, with the guarantees of FileReplacement.h: the name holds
// at every moment either its whole old file or the whole new one, and a store never removes a
// file it did not create. The new contents go into a new file of a short name of its own beside
// the name (".vordix-" and the process and try numbers), created exclusively. For a name that
// does not exist yet it is moved to the name once every byte and the close have succeeded, by a
// move that refuses to replace (MoveFileExW without MOVEFILE_REPLACE_EXISTING): a name another
// process stored to meanwhile is replaced as an old file would be. An existing file is replaced
// by the new file, hidden, flushed to the disk (FlushFileBuffers) and moved over the old one
// (replacing it and writing through). A failure or Abandon deletes only the new file. A
// character device (NUL, CON) is written in place. A file with the read-only attribute, or a
// folder, is refused with 5.

#include "platform/win32/FileStream.h"
#include "platform/win32/WideName.h"

class FileReplacement {
 public:
  // Opens stream for the new contents of name; returns 0 or a code.
  int Begin(const char* name, FileStream& stream);
  // The same for a name that is most likely new (OpenMode::kReplaceNew): here a store to a
  // new name looks at it first anyway (a move that refuses to replace already makes a new name
  // whole), so its Commit never answers kStoreAgain.
  int BeginForNewName(const char* name, FileStream& stream) { return Begin(name, stream); }
  // Closes stream and gives the name the new contents; returns 0, or a code when the name kept
  // what it held before (and nothing else is left behind).
  int Commit(FileStream& stream);
  // Closes stream and leaves the name as it was before Begin, with nothing left behind.
  void Abandon(FileStream& stream);
  bool InProgress() const { return kind_ != Kind::kNone; }
  // Whether the store in progress writes a name that did not exist when it began.
  bool WritesANewName() const { return kind_ == Kind::kNewFile; }
  // A store here always looks at its name first (BeginForNewName is Begin).
  bool WritesUnnamed() const { return false; }
  // What Begin would meet for name, found without writing anything (FileSystem::CheckStore).
  static int Check(const char* name);

 private:
  enum class Kind { kNone, kNewFile, kReplace, kDevice };

  int CreateTemporary(FileStream& stream, unsigned long attributes);
  int MoveOverOldFile();

  Kind kind_ = Kind::kNone;
  wchar_t target_[kMaxWideName] = {};     // the name the store gives the new contents
  wchar_t temporary_[kMaxWideName] = {};  // the new file before its move
};
