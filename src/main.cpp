#include "runtime/ConsoleHandles.h"
#include "shell/CommandLoop.h"

int main() {
  BindConsoleHandles();
  RunProgram();
}
