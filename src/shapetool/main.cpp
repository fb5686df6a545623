/*
 * Unties the C++ streams from C stdio before any output, then returns RunShapeTool's result as the
 * exit status.
 */
#include <iostream>

#include "shapetool/CommandLine.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return RunShapeTool(argc, argv, std::cout, std::cerr);
}
