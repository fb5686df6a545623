#include "platform/win32/InterruptKey.h"

#include <windows.h>

#include <atomic>

#include "platform/InterruptKey.h"

namespace {

std::atomic<bool> keyPressed{false};
std::atomic<bool> watching{false};
HANDLE programThread = nullptr;  // the thread whose waiting I/O the key cuts short

}  // namespace

// Ctrl-C and Ctrl-Break are the interrupt key; every other event (the console closed, the user
// logging off) is left to the system.
BOOL WINAPI ConsoleControlHandler(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  if (watching.load()) {
    // The wait is cut short before the note is made: a program that has seen the note and
    // gone on to its next read can no longer have that read cut short by this key.
    if (programThread != nullptr) CancelSynchronousIo(programThread);
    keyPressed.store(true);
  }
  return TRUE;  // handled: the program ends from its normal course, or not at all
}

void CatchInterruptKey() {
  keyPressed.store(false);
  if (programThread == nullptr) {
    HANDLE process = GetCurrentProcess();
    if (!DuplicateHandle(process, GetCurrentThread(), process, &programThread, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
      programThread = nullptr;
    }
    SetConsoleCtrlHandler(ConsoleControlHandler, TRUE);
  }
  watching.store(true);
}

bool InterruptKeyPressed() {
  return watching.load() && keyPressed.load();
}

bool TakeInterruptKey() {
  return watching.load() && keyPressed.exchange(false);
}

void IgnoreInterruptKey() {
  watching.store(false);
}

void ReleaseInterruptKey() {
  watching.store(false);
  if (programThread != nullptr) {
    SetConsoleCtrlHandler(ConsoleControlHandler, FALSE);
    CloseHandle(programThread);
    programThread = nullptr;
  }
}

bool InterruptKeyPressedAfterWait() {
  for (int i = 0; i < 20 && watching.load(); ++i) {
    if (keyPressed.load()) return true;
    Sleep(10);
  }
  return InterruptKeyPressed();
}
