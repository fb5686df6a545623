/*
 * Supplies the micro benchmarks with endless input, channels bound to a given stream and
 * repeatable numbers. The number texts come from a generator with a fixed seed, and ImportValues
 * parses them and passes each through the six-byte form.
 */
#include "BenchStreams.h"

#include <cstdio>
#include <cstring>
#include <random>

#include "numbers/Real6.h"
#include "numbers/RealText.h"
#include "runtime/CheckedReal.h"

int RepeatingInput::Read(std::uint8_t* bytes, int size) {
  int done = 0;
  // Copies up to the text's end and starts over: with a 5-byte text, at_ 3 and size 9 the copies
  // are 2, 5 and 2 bytes and at_ ends at 2. The text must not be empty, as the modulo divides by
  // its size.
  while (done < size) {
    std::size_t n = text_.size() - at_;
    if (n > static_cast<std::size_t>(size - done)) n = static_cast<std::size_t>(size - done);
    std::memcpy(bytes + done, text_.data() + at_, n);
    done += static_cast<int>(n);
    at_ = (at_ + n) % text_.size();
  }
  return done;
}

namespace {
IoStatus benchStatus;
}  // namespace

Runtime& BenchRuntime() {
  static Runtime rt;
  return rt;
}

TextChannel& OutputChannel(DiscardingOutput& stream) {
  // One channel serves all calls, so a new call takes it away from the stream bound before.
  static TextChannel channel(benchStatus);
  channel.Bind(&stream, ChannelMode::kOutput);
  return channel;
}

TextChannel& InputChannel(RepeatingInput& stream) {
  static TextChannel channel(benchStatus);
  channel.Bind(&stream, ChannelMode::kInput);
  return channel;
}

std::vector<std::string> ImportNumberTexts(int count) {
  std::mt19937_64 random(15);
  std::uniform_real_distribution<double> range(-1000, 1000);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", range(random));
    texts.emplace_back(text);
  }
  return texts;
}

std::vector<Extended> ImportValues(int count) {
  std::vector<Extended> values;
  for (const std::string& text : ImportNumberTexts(count)) {
    int errorPosition = 0;
    values.push_back(ToExtended(ToReal6(BenchRuntime(), ParseReal(text, errorPosition), {99, 1})));
  }
  return values;
}
