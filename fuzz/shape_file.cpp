// RestoreShape on arbitrary bytes of any length: no entry past 60 is written, the counts it
// sets lie from 0 to 60, and a following store writes a proper shape file.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "files/ShapeFile.h"
#include "runtime/Termination.h"
#include "workspace/Shape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterEmptyScratchFolder();
  PutScratchFile("in.shp", std::string_view(reinterpret_cast<const char*>(data), size));
  TestProgram().Reset();
  RunResult run = RunWithConsole("", [] {
    ShapeWorkspace& w = TestWorkspace();
    w.shape1Name = "in.shp";
    RestoreShape(TestRt(), TestFiles(), ShapeOf(w, 1));
    if (w.dataCount < 0 || w.dataCount > 60 || w.shape1EnhCount < 0 || w.shape1EnhCount > 60) {
      std::abort();
    }
    w.shape1Name = "out.shp";
    StoreShape(TestRt(), TestFiles(), ShapeOf(w, 1));
    Halt(TestRt(), 0);
  });
  CheckExitStatus(run);
  CheckShapeFiles();
  return 0;
}
