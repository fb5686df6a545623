#pragma once
// A terminal whose locale is not UTF-8: the frame, line and shade glyphs of code page 437 that
// the program writes (bytes 176 to 223, 254) go out as ASCII look-alikes (| - = + #), and the
// superscript two (253) as 2, so that the menu keeps its frame. Every other byte, and what is
// read, passes as it is.

#include <cstdint>

#include "platform/ByteStream.h"

// The ASCII look-alike of a code page 437 byte, or the byte itself.
std::uint8_t AsciiLookAlike(std::uint8_t byte);

class AsciiTerminalStream final : public ByteStream {
 public:
  explicit AsciiTerminalStream(ByteStream& device) : device_(device) {}

  int Read(std::uint8_t* bytes, int size) override { return device_.Read(bytes, size); }
  int Write(const std::uint8_t* bytes, int size) override;
  bool IsConsoleDevice() const override { return device_.IsConsoleDevice(); }
  bool WindowSize(int& rows, int& columns) const override {
    return device_.WindowSize(rows, columns);
  }

 private:
  static constexpr int kChunk = 1024;
  ByteStream& device_;
  std::uint8_t shown_[kChunk];
};
