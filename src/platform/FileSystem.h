#pragma once
// The one way the program reaches files: shape files, source texts, the printer device and the
// directory listings open and search through a FileSystem. The program uses the operating
// system's (PlatformFileSystem); tests put an in-memory one in its place, fuzzers a guarded one.
//
// Codes are the program's I/O codes (IoErrorCodes.h), never errno.

#include <string_view>

#include "platform/ByteStream.h"

// kRead: an existing file, read-only. kWrite: created or truncated and written in place (the
// printer's device). kReplace: a store; the name gets the whole new file when Close succeeds and
// keeps what it held (the old file, or no file) after a failure or Abandon. kReplaceNew: a store
// as kReplace to a name that is most likely new, made with as little work as a new name needs:
// the name is not looked at before the writing, and when it turns out to be taken, Close may
// answer kStoreAgain (a file system without such a shortcut stores as for kReplace).
enum class OpenMode { kRead, kWrite, kReplace, kReplaceNew };

// CheckStore's answer for a character device, which a store writes in place.
inline constexpr int kStoreToDevice = -1;
// Close's answer for a kReplaceNew store whose name was not new after all (or
// could not be given the quick way): nothing was stored and nothing is left; the store is to be
// made again with Open(kReplace), which finds what the name holds before it writes.
inline constexpr int kStoreAgain = -2;

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens name as mode says. Returns 0 and the open stream in stream, which stays valid until
  // Close or Abandon, or a code. Only an ordinary file or a character device opens, at once: a
  // folder, a FIFO or a socket is access denied, and so is a file without its owner's write bit
  // for kWrite and kReplace. A kReplace store to a character device writes it as kWrite does; a
  // name that is a symbolic link replaces the file it points to, which keeps its permission bits.
  virtual int Open(const char* name, OpenMode mode, ByteStream*& stream) = 0;
  // Closes a stream that Open gave; returns 0 or a code. Closing a kReplace stream gives the name
  // the new file, or, when a code comes back, leaves the name as it was and nothing else behind
  // (kStoreAgain included).
  virtual int Close(ByteStream* stream) = 0;
  // Whether stream, a kReplaceNew store, writes a new file of its own that no name holds yet
  // (the shortcut): letting it go and storing again the careful way then repeats nothing that a
  // name or a device was given. False for every other stream.
  virtual bool WritesUnnamed(const ByteStream* stream) const {
    (void)stream;
    return false;
  }
  // Lets a stream go without a word: a kReplace store leaves the name as it was and nothing else
  // behind; any other stream is closed.
  virtual void Abandon(ByteStream* stream) = 0;
  // What a store (kReplace) to name would meet, found without writing anything: 0 for a file it
  // would create or replace, kStoreToDevice for a character device, or the code its Open would
  // give. (A full disk shows only in the writing itself.)
  virtual int CheckStore(const char* name) = 0;

  // The directory search of the listings (DirectorySearch.h has the wildcard rules): starts a
  // search, false when nothing matches; the next match, false when there is none; the name
  // found last, valid until the next call.
  virtual bool FindFirst(std::string_view pattern) = 0;
  virtual bool FindNext() = 0;
  virtual std::string_view FoundName() const = 0;
};
