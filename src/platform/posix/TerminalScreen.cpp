#include "platform/posix/TerminalScreen.h"

#include <sys/ioctl.h>
#include <unistd.h>

int TerminalScreen::Write(const std::uint8_t* bytes, int size) {
  if (!holding_) {
    int sent = device_.Write(bytes, size);
    if (sent > 0) Note(bytes, sent);
    return sent;
  }
  // Up to the last line end the bytes go out (behind what was held); the rest is held.
  int last = size - 1;
  while (last >= 0 && bytes[last] != '\n' && bytes[last] != '\r') --last;
  if (last >= 0) {
    if (int code = Release(); code < 0) return code;
    int done = 0;
    while (done <= last) {
      int sent = device_.Write(bytes + done, last + 1 - done);
      if (sent <= 0) return done > 0 ? done : sent;
      Note(bytes + done, sent);
      done += sent;
    }
  }
  const int rest = size - (last + 1);
  if (length_ + rest > kLineCapacity) {  // too long to hold: it goes out as it is
    if (int code = Release(); code < 0) return code;
    int sent = device_.Write(bytes + last + 1, rest);
    if (sent > 0) Note(bytes + last + 1, sent);
    return sent < 0 ? sent : last + 1 + sent;
  }
  Note(bytes + last + 1, rest);
  held_ += rest;
  return size;
}

int TerminalScreen::Release() {
  while (held_ > 0) {
    int sent = device_.Write(line_ + length_ - held_, held_);
    if (sent <= 0) return sent < 0 ? sent : -io_code::kDiskFull;
    held_ -= sent;
  }
  return 0;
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
  held_ = 0;
  length_ = 0;
  overflowed_ = false;
}

void TerminalScreen::FinishLine() {
  Release();
  if (AtLineStart()) return;
  static constexpr std::uint8_t kLineEnd[] = {'\r', '\n'};
  Write(kLineEnd, 2);
}

bool TerminalScreen::WindowSize(int& rows, int& columns) const {
  struct winsize size = {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
    return false;
  rows = size.ws_row;
  columns = size.ws_col;
  return true;
}
