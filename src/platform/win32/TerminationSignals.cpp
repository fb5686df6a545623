// The termination signals on Windows are the console's own ends: the console window closed (the
// terminal hanging up, as SIGHUP: status 129) and the user logging off or the system shutting
// down (as SIGTERM: status 143). As on Linux the handler only notes the event and cuts short the
// read or write the program waits in; the program then ends from its normal course. Windows
// ends the process once the handler returns, so the handler waits (a few seconds at most, less
// than Windows grants) for the program to end first.
#include "platform/win32/TerminationSignals.h"

#include <windows.h>

#include <atomic>

#include "platform/TerminationSignals.h"

namespace {

constexpr int kHangUp = 1;      // SIGHUP's number on Linux
constexpr int kTerminate = 15;  // SIGTERM's
constexpr int kWaitRounds = 100;
constexpr DWORD kWaitStep = 40;  // 4 seconds in all

std::atomic<int> caught{0};
std::atomic<bool> catching{false};
HANDLE programThread = nullptr;

int SignalOf(DWORD event) {
  switch (event) {
    case CTRL_CLOSE_EVENT:
      return kHangUp;
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      return kTerminate;
    default:
      return 0;
  }
}

}  // namespace

BOOL WINAPI ConsoleTerminationHandler(DWORD event) {
  int signal = SignalOf(event);
  if (signal == 0 || !catching.load()) return FALSE;  // the key, or the program ending already
  int none = 0;
  caught.compare_exchange_strong(none, signal);
  if (programThread != nullptr) CancelSynchronousIo(programThread);
  for (int round = 0; round < kWaitRounds; ++round) Sleep(kWaitStep);  // the process ends first
  return TRUE;
}

void CatchTerminationSignals() {
  caught.store(0);
  if (programThread == nullptr) {
    HANDLE process = GetCurrentProcess();
    if (!DuplicateHandle(process, GetCurrentThread(), process, &programThread, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
      programThread = nullptr;
    }
    SetConsoleCtrlHandler(ConsoleTerminationHandler, TRUE);
  }
  catching.store(true);
}

int CaughtTerminationSignal() {
  return catching.load() ? caught.load() : 0;
}

void StopCatchingTerminationSignals() {
  catching.store(false);
}
