#include "platform/ProcessEnd.h"

#include <unistd.h>

#include <cstdlib>

namespace {
ProcessEndHook processEndHook = nullptr;
}

void EndProcess(int status) {
  if (processEndHook != nullptr) processEndHook(status);
  ::_exit(status);  // every channel has been flushed by the termination sequence
}

void SetProcessEndHook(ProcessEndHook hook) {
  processEndHook = hook;
}
