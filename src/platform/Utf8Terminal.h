#pragma once
// A terminal that shows UTF-8: the code page 437 bytes the program writes go out as the UTF-8 of
// their glyphs, and the UTF-8 characters typed come in as their code page 437 bytes ("?" for a
// character that code page 437 lacks, and for a broken or overlong sequence). ASCII and the
// control bytes pass as they are, both ways.

#include <cstdint>

#include "platform/ByteStream.h"

// Typed UTF-8, one byte at a time; a character split between two reads waits here.
class Utf8Decoder {
 public:
  // Takes one byte; puts the code page 437 bytes it completes into out (at most 2: a broken
  // character's "?" and the byte after it) and returns how many.
  int Take(std::uint8_t byte, std::uint8_t out[2]);
  // The input has ended: a character left half-typed reads as "?". Returns 0 or 1.
  int Finish(std::uint8_t out[1]);

 private:
  void Start(std::uint32_t bits, int continuations);
  std::uint8_t Complete() const;

  std::uint32_t code_ = 0;
  int needed_ = 0;  // continuation bytes still to come
  int length_ = 0;  // bytes of the character being read
};

class Utf8TerminalStream final : public ByteStream {
 public:
  explicit Utf8TerminalStream(ByteStream& device) : device_(device) {}

  int Read(std::uint8_t* bytes, int size) override;
  int Write(const std::uint8_t* bytes, int size) override;
  bool IsConsoleDevice() const override { return device_.IsConsoleDevice(); }

 private:
  static constexpr int kChunk = 1024;
  static constexpr int kMaxGlyphBytes = 3;  // every code page 437 glyph is in the first plane

  int Encode(const std::uint8_t* bytes, int size);

  ByteStream& device_;
  Utf8Decoder decoder_;
  int carried_ = -1;  // a decoded byte that did not fit into the last read, or -1
  std::uint8_t raw_[kChunk];
  std::uint8_t encoded_[kChunk * kMaxGlyphBytes];
};

// The UTF-8 form of character c (below 65536) in out; returns its length, 1 to 3.
int EncodeUtf8(char32_t c, std::uint8_t out[3]);
