// The whole program as at a terminal, where mistakes are put right: a mistyped number is asked
// again and a command that fails on a file leaves the shapes as they were. On a keyboard script
// with the files it names (see SplitScriptAndFiles) it ends, never with a failure it should have
// let the person put right (the console in memory never fails), and every file it writes is a
// shape file with counts from 0 to 60.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "runtime/CorrectableFailure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunResult run = RunScriptWithFiles({reinterpret_cast<const char*>(data), size}, true);
  CheckExitStatus(run);
  const auto code = static_cast<std::int16_t>(run.exitStatus);
  if (IsMistypedNumber(code) || IsFileFailure(code)) {
    std::fprintf(stderr, "fuzz check failed: a correcting run ended with %d\n", run.exitStatus);
    std::abort();
  }
  CheckShapeFiles();
  return 0;
}
