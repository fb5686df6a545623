// The tests' main on Windows: gtest's report goes out in binary mode, its lines ending in LF
// alone as on Linux, for ctest to read the list of tests.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>

#include <cstdio>

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
