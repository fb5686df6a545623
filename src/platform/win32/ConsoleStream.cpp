#include "platform/win32/ConsoleStream.h"

#include <windows.h>

#include "platform/CodePage437.h"
#include "platform/InterruptKey.h"
#include "platform/TerminationSignals.h"
#include "platform/win32/ErrorCodes.h"
#include "platform/win32/InterruptKey.h"

namespace {

constexpr wchar_t kEndOfInputKey = 0x1A;  // Ctrl-Z

bool IsSurrogate(wchar_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

bool ConsoleStream::Interrupted() const {
  return device_.StopsAtInterruptKey() && (InterruptKeyPressed() || CaughtTerminationSignal() != 0);
}

bool ConsoleStream::CutShort() const {
  return device_.StopsAtInterruptKey() &&
         (CaughtTerminationSignal() != 0 || InterruptKeyPressedAfterWait());
}

// A read the key cut short can leave the console still editing that line for nobody (wine's
// console does; there the next line typed would go to it): an Enter put in the console's input
// ends that line, and what was typed on it goes with it, as the key drops a line.
void ConsoleStream::EndAbandonedRead() {
  INPUT_RECORD enter[2] = {};
  for (int i = 0; i < 2; ++i) {
    enter[i].EventType = KEY_EVENT;
    enter[i].Event.KeyEvent.bKeyDown = i == 0;
    enter[i].Event.KeyEvent.wRepeatCount = 1;
    enter[i].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
    enter[i].Event.KeyEvent.uChar.UnicodeChar = L'\r';
  }
  DWORD written = 0;
  WriteConsoleInputW(device_.Handle(), enter, 2, &written);
}

int ConsoleStream::Read(std::uint8_t* bytes, int size) {
  if (size <= 0) return 0;
  // Each read takes what the console gives for one line; a line of carriage returns alone gives
  // nothing and the console is asked again (as often as it has more, never for ever: each round
  // takes characters typed).
  for (;;) {
    if (Interrupted()) return -io_code::kInterrupted;
    DWORD got = 0;
    DWORD wanted = static_cast<DWORD>(size < kChunk ? size : kChunk);
    if (!ReadConsoleW(device_.Handle(), wide_, wanted, &got, nullptr)) {
      // Cut short by the key, the read fails with whatever the console makes of it (aborted,
      // or another error under wine): the key's note decides.
      DWORD err = GetLastError();
      if (CutShort()) {
        EndAbandonedRead();
        return -io_code::kInterrupted;
      }
      return -IoCodeFromWin32Error(err, IoDirection::kRead);
    }
    // Ctrl-C at the prompt ends the read with nothing; the handler's note comes just after.
    if (got == 0) return CutShort() ? -io_code::kInterrupted : 0;
    if (wide_[0] == kEndOfInputKey) return 0;
    int n = 0;
    for (DWORD i = 0; i < got; ++i) {
      wchar_t c = wide_[i];
      if (c == L'\r') continue;
      if (IsSurrogate(c)) {
        if (c <= 0xDBFF && i + 1 < got && wide_[i + 1] >= 0xDC00 && wide_[i + 1] <= 0xDFFF) ++i;
        bytes[n++] = '?';
      } else {
        bytes[n++] = Cp437ByteFor(static_cast<char32_t>(c));
      }
    }
    if (n > 0) return n;
  }
}

int ConsoleStream::Write(const std::uint8_t* bytes, int size) {
  int done = 0;
  while (done < size) {
    if (done == 0 && Interrupted()) return -io_code::kInterrupted;
    if (done > 0 && device_.StopsAtInterruptKey() && CaughtTerminationSignal() != 0) return done;
    int chunk = size - done < kChunk ? size - done : kChunk;
    // Every code page 437 glyph is one UTF-16 character: characters and bytes count alike.
    for (int i = 0; i < chunk; ++i) wide_[i] = static_cast<wchar_t>(Cp437Glyph(bytes[done + i]));
    DWORD sent = 0;
    if (!WriteConsoleW(device_.Handle(), wide_, static_cast<DWORD>(chunk), &sent, nullptr)) {
      DWORD err = GetLastError();
      if (CutShort()) return done > 0 ? done : -io_code::kInterrupted;
      return done > 0 ? done : -IoCodeFromWin32Error(err, IoDirection::kWrite);
    }
    if (sent == 0) return done;
    done += static_cast<int>(sent);
  }
  return done;
}
