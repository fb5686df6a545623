#include "platform/ProcessEnd.h"

#include <cstdlib>

void EndProcess(int status) {
  std::_Exit(status);  // every channel has been flushed by the termination sequence
}
