// A keyboard script together with the texts and shape files it names, in one input (see
// SplitScriptAndFiles): one run imports, restores and stores them one after another, with the
// state one import leaves for the next. It ends, with an exit status it can give, and every file
// it writes is a shape file with counts from 0 to 60.

#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunResult run = RunScriptWithFiles({reinterpret_cast<const char*>(data), size}, false);
  CheckExitStatus(run);
  CheckShapeFiles();
  return 0;
}
