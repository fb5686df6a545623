// The whole program on an arbitrary keyboard script, inside a scratch folder: it ends, with an
// exit status it can give, and every file it leaves is a shape file with counts from 0 to 60.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterEmptyScratchFolder();
  LayOutFixtures();
  RunResult run = RunWholeProgram(std::string(reinterpret_cast<const char*>(data), size));
  CheckExitStatus(run);
  CheckShapeFiles();
  return 0;
}
