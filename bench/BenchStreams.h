#pragma once
// Streams and values shared by the micro benchmarks: an output that takes every byte and keeps
// none, an input that repeats one text for ever, and seeded values as the imports make them.

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/Extended.h"
#include "platform/ByteStream.h"
#include "runtime/Runtime.h"
#include "runtime/TextChannel.h"

class DiscardingOutput final : public ByteStream {
 public:
  int Read(std::uint8_t*, int) override { return 0; }
  int Write(const std::uint8_t*, int size) override { return size; }
};

class RepeatingInput final : public ByteStream {
 public:
  explicit RepeatingInput(std::string text) : text_(std::move(text)) {}
  int Read(std::uint8_t* bytes, int size) override;
  int Write(const std::uint8_t*, int) override { return -1; }

 private:
  std::string text_;
  std::size_t at_ = 0;
};

// A run state for what can stop the program (it never does on these values).
Runtime& BenchRuntime();

// A channel of its own on the stream (the standard channels stay as they are).
TextChannel& OutputChannel(DiscardingOutput& stream);
TextChannel& InputChannel(RepeatingInput& stream);

// The numbers of a generated import text: six decimals within +-1000, as texts.
std::vector<std::string> ImportNumberTexts(int count);
// The same numbers as six-byte reals hold them, back in the extended type.
std::vector<Extended> ImportValues(int count);
