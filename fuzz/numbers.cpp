// The number readers on arbitrary text: integer and real tokens from a channel, and ParseReal.
// Whatever the bytes, every read ends, a bad token fails only with code 106, and a converted
// value either stores as a Real6 or stops with code 205.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "numbers/Real6.h"
#include "numbers/RealText.h"
#include "runtime/CheckedReal.h"
#include "runtime/RealChannel.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);

  int position = -1;
  ParseReal(text, position);
  if (position < 0 || position > static_cast<int>(text.size()) + 1) std::abort();

  for (int reader = 0; reader < 2; ++reader) {
    RunResult run = RunWithConsole(text, [reader] {
      TextChannel& in = TestRt().in;
      for (int i = 0; i < 64; ++i) {  // the end of input gives 0 for ever, without failure
        if (reader == 0) {
          GetInteger(in);
        } else {
          ToReal6(TestRt(), GetReal(in), {99, 1});
        }
        CheckIo(TestRt(), {99, 2});
      }
    });
    if (run.ended && run.exitStatus != 106 && run.exitStatus != 205) std::abort();
  }
  return 0;
}
