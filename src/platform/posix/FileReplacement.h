#pragma once
// One store to a named file, so that the name holds at every moment either its whole old file
// or the whole new one, and a store never removes a file it did not create.
//
// The new contents are written into a file without a name in the name's folder (O_TMPFILE), so
// that a store killed at any moment leaves nothing behind. A name that does not exist yet is
// given to that file only once every byte has been written (linkat): a new name appears whole or
// not at all. A name that appeared meanwhile (another process stored to it) is replaced as an
// old file would be. A store begun for a name that is most likely new (BeginForNewName) does not
// look at the name first: if the link finds it taken, nothing is left and the caller stores
// again with Begin. An ordinary file is replaced by the new file flushed to the disk, given a
// short hidden name beside it (".vordix-" and six letters or digits) and renamed over the old
// one; its permission bits, and its owner where the system allows, are the old file's. Only
// between that link and the rename can a killed store leave the hidden name behind.
//
// Where the folder's file system has no unnamed files, the new file is written under the
// hidden name from the start (and a killed store may leave it): a new name is then given by a
// rename that refuses to replace.
//
// A character device is written in place. Symbolic links are followed to the file they name; a
// file with other hard links is parted from them (they keep the old contents).

#include <sys/stat.h>

#include <climits>

#include "platform/posix/FileStream.h"

class FileReplacement {
 public:
  FileReplacement() = default;
  // unnamedFiles false: every new file is written under its hidden name (as where the file
  // system has no unnamed files), so that tests reach that way too.
  explicit FileReplacement(bool unnamedFiles)
      : unnamed_(unnamedFiles ? Unnamed::kUnknown : Unnamed::kUnusable) {}

  // Opens stream for the new contents of name; returns 0 or a code.
  int Begin(const char* name, FileStream& stream);
  // The same for a name that is most likely new, without looking at it first: its Commit
  // answers kStoreAgain when the name was taken after all (OpenMode::kReplaceNew).
  int BeginForNewName(const char* name, FileStream& stream);
  // Closes stream and gives the name the new contents; returns 0, or a code when the name kept
  // what it held before (and nothing else is left behind).
  int Commit(FileStream& stream);
  // Closes stream and leaves the name as it was before Begin, with nothing left behind.
  void Abandon(FileStream& stream);
  bool InProgress() const { return kind_ != Kind::kNone; }
  // Whether the store in progress writes a name that did not exist when it began.
  bool WritesANewName() const { return kind_ == Kind::kNewFile; }
  // Whether the store in progress was begun for a new name and writes its file without a name.
  bool WritesUnnamed() const { return kind_ == Kind::kNewName; }
  // What Begin would meet for name, found without writing anything (FileSystem::CheckStore).
  static int Check(const char* name);

 private:
  enum class Kind { kNone, kNewName, kNewFile, kReplace, kDevice };
  // How this system links a file without a name: unknown until the first store asks.
  enum class Unnamed { kUnknown, kUsable, kUnusable };

  int BeginNew(FileStream& stream);
  int BeginReplace(const struct stat& old, FileStream& stream);
  bool OpenUnnamed(FileStream& stream);
  int OpenNewFile(FileStream& stream);
  int CommitNewName(FileStream& stream);
  int CommitNew(FileStream& stream);
  int CommitReplace(FileStream& stream);
  int ReplaceWhatAppeared(FileStream& stream);
  int NameTemporary(int fd);
  int LinkUnnamed(int fd, const char* name);
  bool UnnamedFilesUsable();

  // Both names are written by Begin before any use: left unset, the pool of stores is not
  // cleared at start-up.
  Kind kind_ = Kind::kNone;
  Unnamed unnamed_ = Unnamed::kUnknown;
  bool named_ = false;             // the new file has its hidden name (else it has none yet)
  bool emptyPathRefused_ = false;  // the system links an unnamed file only through /proc
  char target_[PATH_MAX];          // the file the store gives the new contents, links resolved
  char temporary_[PATH_MAX];       // the new file's hidden name, while it has one
};
