#include "platform/TerminationSignals.h"

#include <atomic>
#include <csignal>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGQUIT};

// Set by the handler, read by the program's thread: lock-free atomics, read relaxed.
std::atomic<int> caught{0};
std::atomic<int> catching{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void NoteTerminationSignal(int signal) {
  int none = 0;
  caught.compare_exchange_strong(none, signal, std::memory_order_relaxed);
}

}  // namespace

void CatchTerminationSignals() {
  caught.store(0, std::memory_order_relaxed);
  catching.store(1, std::memory_order_relaxed);
  struct sigaction action {};
  action.sa_handler = NoteTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a read or write that waits returns at once with EINTR
  for (int signal : kSignals) {
    // One call sets the handler and tells what was there: an ignored signal is put back.
    struct sigaction previous {};
    if (sigaction(signal, &action, &previous) == 0 && previous.sa_handler == SIG_IGN) {
      sigaction(signal, &previous, nullptr);
      // Met in between: it stays ignored.
      if (caught.load(std::memory_order_relaxed) == signal)
        caught.store(0, std::memory_order_relaxed);
    }
  }
}

int CaughtTerminationSignal() {
  return catching.load(std::memory_order_relaxed) != 0 ? caught.load(std::memory_order_relaxed) : 0;
}

void StopCatchingTerminationSignals() {
  if (catching.load(std::memory_order_relaxed) == 0) return;
  catching.store(0, std::memory_order_relaxed);
  for (int signal : kSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == NoteTerminationSignal) {
      std::signal(signal, SIG_DFL);
    }
  }
}
