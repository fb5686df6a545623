#include "platform/ProcessEnd.h"

#include <unistd.h>

void EndProcess(int status) {
  ::_exit(status);  // every channel has been flushed by the termination sequence
}
