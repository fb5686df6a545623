/*
 * Joins the real-number formatter and parser to a text channel: output goes through a sink
 * straight to the channel, input through a token buffer of fixed size.
 */
#include "runtime/RealChannel.h"

#include "platform/IoErrorCodes.h"

namespace {

constexpr int kTokenKept = 64;

class ChannelField final : public RealFieldSink {
 public:
  explicit ChannelField(TextChannel& channel) : channel_(channel) {}
  void Blanks(int count) override { channel_.WriteBlanks(count); }
  void Chars(std::string_view chars) override { channel_.Write(chars); }

 private:
  TextChannel& channel_;
};

}  // namespace

void PutReal(TextChannel& channel, Extended value, int width, int decimals) {
  ChannelField field(channel);
  FormatReal(field, value, width, decimals);
}

Extended GetReal(TextChannel& channel) {
  char token[kTokenKept];
  int length = ReadNumberToken(channel, token, kTokenKept);
  if (length < 0) return 0;  // the end of input reads as 0
  int errorPosition = 0;
  Extended value = ParseReal({token, static_cast<std::size_t>(length)}, errorPosition);
  if (errorPosition != 0) {
    // The 0 returned with this is no value: the code stays pending until a statement check finds
    // it. Set keeps an earlier failure if there is one.
    channel.Status().Set(io_code::kBadNumber);
    return 0;
  }
  return value;
}
