// A small program on the console handles exactly as the program binds them: every line typed
// comes back through the console, then " =" and the codes of its bytes as the program read
// them. A line "#" followed by codes writes the bytes of those codes instead. The end of input
// ends it with status 0.
#include <cstdlib>

#include "platform/posix/StandardHandles.h"
#include "runtime/Runtime.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {

// Sites of this driver; unit 0 belongs to no file of the program.
constexpr FailureSite kPromptSite = {0, 1};
constexpr FailureSite kReadSite = {0, 2};
constexpr FailureSite kEchoSite = {0, 3};

void EchoWithCodes(TextChannel& out, const char* line, int length) {
  PutText(out, {line, static_cast<std::size_t>(length)});
  PutText(out, " =");
  for (int i = 0; i < length; ++i) {
    PutChar(out, ' ');
    PutInteger(out, static_cast<unsigned char>(line[i]));
  }
  PutLineEnd(out);
}

void WriteCodes(TextChannel& out, char* codes) {
  char* at = codes;
  for (long code = std::strtol(at, &at, 10); code > 0; code = std::strtol(at, &at, 10)) {
    PutChar(out, static_cast<char>(code));
  }
  PutLineEnd(out);
}

}  // namespace

int main() {
  static StandardHandles handles;
  static Runtime rt;
  OpenStandardHandles(handles);
  rt.in.Bind(handles.input, ChannelMode::kInput);
  rt.out.Bind(handles.output, ChannelMode::kOutput);
  TextChannel& in = rt.in;
  for (;;) {
    PutText(rt.out, "> ");
    CheckIo(rt, kPromptSite);
    char line[256];
    int length = GetTextInto(in, line, 255);
    line[length] = '\0';
    bool ended = length == 0 && in.Peek() == kEndOfInput;
    SkipLine(in);
    CheckIo(rt, kReadSite);
    if (ended) Halt(rt, 0);
    if (line[0] == '#') {
      WriteCodes(rt.out, line + 1);
    } else {
      EchoWithCodes(rt.out, line, length);
    }
    CheckIo(rt, kEchoSite);
  }
}
