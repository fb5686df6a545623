// A small program on the console handles exactly as the program binds them: every line typed
// comes back through the console, then " =" and the codes of its bytes as the program read
// them. A line "#" followed by codes writes the bytes of those codes instead. The end of input
// ends it with status 0.
#include <cstdlib>

#include "runtime/ConsoleHandles.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {

// Sites of this driver; unit 0 belongs to no file of the program.
constexpr FailureSite kPromptSite = {0, 1};
constexpr FailureSite kReadSite = {0, 2};
constexpr FailureSite kEchoSite = {0, 3};

void EchoWithCodes(const char* line, int length) {
  TextChannel& out = StandardOutput();
  PutText(out, {line, static_cast<std::size_t>(length)});
  PutText(out, " =");
  for (int i = 0; i < length; ++i) {
    PutChar(out, ' ');
    PutInteger(out, static_cast<unsigned char>(line[i]));
  }
  PutLineEnd(out);
}

void WriteCodes(char* codes) {
  char* at = codes;
  for (long code = std::strtol(at, &at, 10); code > 0; code = std::strtol(at, &at, 10)) {
    PutChar(StandardOutput(), static_cast<char>(code));
  }
  PutLineEnd(StandardOutput());
}

}  // namespace

int main() {
  BindConsoleHandles();
  TextChannel& in = StandardInput();
  for (;;) {
    PutText(StandardOutput(), "> ");
    CheckIo(kPromptSite);
    char line[256];
    int length = GetTextInto(in, line, 255);
    line[length] = '\0';
    bool ended = length == 0 && in.Peek() == kEndOfInput;
    SkipLine(in);
    CheckIo(kReadSite);
    if (ended) Halt(0);
    if (line[0] == '#') {
      WriteCodes(line + 1);
    } else {
      EchoWithCodes(line, length);
    }
    CheckIo(kEchoSite);
  }
}
