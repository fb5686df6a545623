#pragma once
// The printer "LPT1" stands for the null device here ("/dev/null", "NUL" on Windows): it opens,
// closes and reopens without fail, and nothing the program does ever writes to it.

#include <cstdint>
#include <string_view>

#include "platform/ByteStream.h"

// The device's name, its length known without counting (a literal: its data ends in a 0 byte).
extern const std::string_view kPrinterDevicePath;

// Whether name is the printer's, compared here rather than by the C library (whose function the
// start-up would bind for this one comparison).
inline bool IsPrinterDevicePath(const char* name) {
  for (char c : kPrinterDevicePath) {
    if (*name++ != c) return false;
  }
  return *name == '\0';
}

// What the printer's name opens to for writing: a stream that takes every byte and reads as
// the end, with no file behind it (it costs no system call).
class NullDevice final : public ByteStream {
 public:
  int Read(std::uint8_t*, int) override { return 0; }
  int Write(const std::uint8_t*, int size) override { return size; }
};
