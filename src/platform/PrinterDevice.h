#pragma once
// The printer "LPT1" stands for the null device here ("/dev/null", "NUL" on Windows): it opens,
// closes and reopens without fail, and nothing the program does ever writes to it.
extern const char* const kPrinterDevicePath;

#include <cstdint>

#include "platform/ByteStream.h"

// What the printer's name opens to for writing: a stream that takes every byte and reads as
// the end, with no file behind it (it costs no system call).
class NullDevice final : public ByteStream {
 public:
  int Read(std::uint8_t*, int) override { return 0; }
  int Write(const std::uint8_t*, int size) override { return size; }
};
