// The .wri import on an arbitrary source text with arbitrary typed counts: it ends, with an exit
// status the program can give, and writes only shape files with counts from 0 to 60.

#include <cstdint>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzOneImport(ImportKind::kWri, data, size);
  return 0;
}
