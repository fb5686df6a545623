#include "platform/posix/TerminalScreen.h"

int TerminalScreen::Write(const std::uint8_t* bytes, int size) {
  int sent = device_.Write(bytes, size);
  if (sent > 0) Note(bytes, sent);
  return sent;
}

void TerminalScreen::Note(const std::uint8_t* bytes, int size) {
  for (int i = 0; i < size; ++i) {
    if (bytes[i] == '\n' || bytes[i] == '\r') {
      LineEnded();  // the cursor is at the start of a line (line ends are CR LF)
    } else if (length_ < kLineCapacity) {
      line_[length_++] = bytes[i];
    } else {
      overflowed_ = true;
    }
  }
}

void TerminalScreen::LineEnded() {
  length_ = 0;
  overflowed_ = false;
}

void TerminalScreen::FinishLine() {
  if (AtLineStart()) return;
  static constexpr std::uint8_t kLineEnd[] = {'\r', '\n'};
  Write(kLineEnd, 2);
}
