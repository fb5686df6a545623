#pragma once
// The byte pipe under a text channel or a shape file: a file (posix/FileStream.h,
// win32/FileStream.h) or a console in the program, a memory buffer in tests. Errors come back as
// the program's I/O codes (see IoErrorCodes.h), never errno.

#include <cstdint>

#include "platform/IoErrorCodes.h"

// What the next line read at a terminal answers: the line editor keeps the commands apart from
// the answers in its history, and completes file names where a file name is asked for.
enum class LineKind : std::uint8_t { kAnswer, kCommand, kFileName };

class ByteStream {
 public:
  virtual ~ByteStream() = default;
  // Reads up to size bytes; returns the number read (0 at the end) or -code on failure.
  virtual int Read(std::uint8_t* bytes, int size) = 0;
  // Writes size bytes; returns the number taken or -code on failure. Fewer bytes taken mean a
  // full device, or a failure met after the first bytes: the rest offered again meets it.
  virtual int Write(const std::uint8_t* bytes, int size) = 0;
  // A console device sends what a statement wrote at the statement's end.
  virtual bool IsConsoleDevice() const { return false; }
  // The next line read answers a prompt of kind (until that line has been read).
  virtual void NextLineIs(LineKind kind) { (void)kind; }
  // A terminal's window, in rows and columns; false when it is no terminal or its size is unknown.
  virtual bool WindowSize(int& rows, int& columns) const {
    (void)rows;
    (void)columns;
    return false;
  }
};
