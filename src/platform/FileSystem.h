#pragma once
// The one way the program reaches files: shape files, source texts, the printer device and the
// directory listings open and search through a FileSystem. The program uses the operating
// system's (PosixFileSystem); tests put an in-memory one in its place, fuzzers a guarded one.
//
// Codes are the program's I/O codes (IoErrorCodes.h), never errno.

#include <string_view>

#include "platform/ByteStream.h"

enum class OpenMode { kRead, kWrite };

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens name read-only (kRead) or creates or truncates it (kWrite). Returns 0 and the open
  // stream in stream, which stays valid until Close, or a code. A folder is no file to read
  // (access denied), and a file without its owner's write bit is not created over (access
  // denied).
  virtual int Open(const char* name, OpenMode mode, ByteStream*& stream) = 0;
  // Closes a stream that Open gave; returns 0 or a code.
  virtual int Close(ByteStream* stream) = 0;

  // The directory search of the listings (DirectorySearch.h has the wildcard rules): starts a
  // search, false when nothing matches; the next match, false when there is none; the name
  // found last, valid until the next call.
  virtual bool FindFirst(std::string_view pattern) = 0;
  virtual bool FindNext() = 0;
  virtual std::string_view FoundName() const = 0;
};
