#pragma once
// In-process runs of program code on memory streams: the standard channels read a keyboard
// script from memory and write into a string, and the end of the program unwinds back here.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "import/ImportState.h"
#include "platform/ByteStream.h"
#if defined(_WIN32)
#include "platform/win32/PlatformFileSystem.h"
#else
#include "platform/posix/PlatformFileSystem.h"
#endif
#include "shell/Program.h"

class MemoryInput final : public ByteStream {
 public:
  explicit MemoryInput(std::string bytes) : bytes_(std::move(bytes)) {}
  int Read(std::uint8_t* out, int size) override;
  int Write(const std::uint8_t*, int) override { return -162; }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

class MemoryOutput final : public ByteStream {
 public:
  int Read(std::uint8_t*, int) override { return -162; }
  int Write(const std::uint8_t* bytes, int size) override;
  std::string text;
  int failWithCode = 0;  // when not 0, every write fails with this code
};

// What an in-process run left: everything written to the standard output and how it ended.
struct RunResult {
  std::string output;
  bool ended = false;  // the termination sequence ran
  int exitStatus = -1;
};

// The program state of the in-process runs: a Program of its own on the operating system's files
// (the tests work in folders of their own; a test may point it at a MemoryFileSystem), and the
// running import's context beside it. Every test of the test binaries has a bench of its own,
// made when the test starts and gone when it ends (ProgramPerTest.cpp); a fuzz run makes one for
// all its inputs. There is at most one bench at a time, and TestProgram() is its program.
class ProgramBench {
 public:
  ProgramBench();
  ~ProgramBench();
  ProgramBench(const ProgramBench&) = delete;
  ProgramBench& operator=(const ProgramBench&) = delete;

  PlatformFileSystem disk;
  Program program{disk};
  std::optional<Import> import;
};

// The bench there is now (a run without one aborts), and short names for its parts.
ProgramBench& TestBench();
inline Program& TestProgram() {
  return TestBench().program;
}
inline Runtime& TestRt() {
  return TestProgram().rt;
}
inline ShapeWorkspace& TestWorkspace() {
  return TestProgram().workspace;
}
inline FileSystem& TestFiles() {
  return *TestProgram().files;
}
// The running import's context on the test program and its file system of the moment.
inline Import& TestImport() {
  std::optional<Import>& im = TestBench().import;
  im.emplace(ImportOf(TestRt(), TestFiles(), TestProgram().import));
  return *im;
}

// Binds the standard channels of the test program to input and a fresh output, resets its
// runtime (no failure, the failure report disarmed), and runs body; a program end inside body is
// caught and reported. The workspace and the import state are not reset.
RunResult RunWithConsole(const std::string& input, const std::function<void()>& body);
