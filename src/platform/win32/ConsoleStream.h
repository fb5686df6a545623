#pragma once
// The Windows console as the program's byte stream: the code page 437 bytes the program writes
// go out as the UTF-16 of their glyphs (WriteConsoleW), whatever code page the console is set
// to, and the characters typed come back as their code page 437 bytes ("?" for a character that
// code page 437 lacks). The console's own line editing serves while a line is typed. Its Enter
// (CR LF) reaches the program as the LF a Linux terminal sends, and Ctrl-Z at the start of a
// line ends the input.

#include <cstdint>

#include "platform/ByteStream.h"
#include "platform/win32/FileStream.h"

class ConsoleStream final : public ByteStream {
 public:
  explicit ConsoleStream(FileStream& device) : device_(device) {}

  int Read(std::uint8_t* bytes, int size) override;
  int Write(const std::uint8_t* bytes, int size) override;
  bool IsConsoleDevice() const override { return true; }

 private:
  static constexpr int kChunk = 1024;

  bool Interrupted() const;
  // Whether a read or write that came back aborted or empty was cut short by the key or a
  // termination.
  bool CutShort() const;
  void EndAbandonedRead();

  FileStream& device_;
  wchar_t wide_[kChunk];
};
