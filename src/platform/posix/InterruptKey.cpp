#include "platform/InterruptKey.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t keyPressed = 0;
bool watching = false;

extern "C" void NoteInterruptKey(int) {
  keyPressed = 1;
}

}  // namespace

void CatchInterruptKey() {
  keyPressed = 0;
  watching = true;
  struct sigaction previous {};
  if (sigaction(SIGINT, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = NoteInterruptKey;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a read that waits for a line returns at once with EINTR
  sigaction(SIGINT, &action, nullptr);
}

bool InterruptKeyPressed() {
  return watching && keyPressed != 0;
}

void IgnoreInterruptKey() {
  watching = false;
}
