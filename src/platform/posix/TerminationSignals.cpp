#include "platform/TerminationSignals.h"

#include <csignal>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGQUIT};

volatile std::sig_atomic_t caught = 0;
volatile std::sig_atomic_t catching = 0;

extern "C" void NoteTerminationSignal(int signal) {
  if (caught == 0) caught = signal;
}

}  // namespace

void CatchTerminationSignals() {
  caught = 0;
  catching = 1;
  for (int signal : kSignals) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = NoteTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a read or write that waits returns at once with EINTR
    sigaction(signal, &action, nullptr);
  }
}

int CaughtTerminationSignal() {
  return catching != 0 ? static_cast<int>(caught) : 0;
}

void StopCatchingTerminationSignals() {
  if (catching == 0) return;
  catching = 0;
  for (int signal : kSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == NoteTerminationSignal) {
      std::signal(signal, SIG_DFL);
    }
  }
}
