#include "platform/InterruptKey.h"

#include <atomic>
#include <csignal>

namespace {

// Set by the handler, read by the program's thread: a lock-free atomic, read relaxed.
std::atomic<int> keyPressed{0};
static_assert(std::atomic<int>::is_always_lock_free);
bool watching = false;

extern "C" void NoteInterruptKey(int) {
  keyPressed.store(1, std::memory_order_relaxed);
}

}  // namespace

void CatchInterruptKey() {
  keyPressed.store(0, std::memory_order_relaxed);
  watching = true;
  struct sigaction action {};
  action.sa_handler = NoteInterruptKey;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a read that waits for a line returns at once with EINTR
  // One call sets the handler and tells what was there: an ignored key is put back.
  struct sigaction previous {};
  if (sigaction(SIGINT, &action, &previous) == 0 && previous.sa_handler == SIG_IGN) {
    sigaction(SIGINT, &previous, nullptr);
    keyPressed = 0;  // pressed in between: it stays ignored
  }
}

bool InterruptKeyPressed() {
  return watching && keyPressed.load(std::memory_order_relaxed) != 0;
}

bool TakeInterruptKey() {
  return watching && keyPressed.exchange(0, std::memory_order_relaxed) != 0;
}

void IgnoreInterruptKey() {
  watching = false;
}

void ReleaseInterruptKey() {
  watching = false;
  struct sigaction current {};
  if (sigaction(SIGINT, nullptr, &current) == 0 && current.sa_handler == NoteInterruptKey) {
    std::signal(SIGINT, SIG_DFL);
  }
}
