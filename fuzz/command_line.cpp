// The program's command line on arbitrary arguments (the input's NUL bytes part them): it either
// starts the program, having written nothing, or ends at once with 0 after writing --help or
// --version, or with 2 and a message on the error channel. The same arguments read twice give
// the same outcome and the same texts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/CommandLine.h"

namespace {

struct Outcome {
  CommandLine line;
  std::string out;
  std::string err;
};

// What a stream in memory collected, as a string.
class MemoryFile {
 public:
  MemoryFile() : file_(open_memstream(&bytes_, &size_)) {
    if (file_ == nullptr) std::abort();
  }
  ~MemoryFile() {
    if (file_ != nullptr) std::fclose(file_);
    std::free(bytes_);
  }
  std::FILE* File() { return file_; }
  std::string Text() {
    std::fflush(file_);
    return std::string(bytes_, size_);
  }

 private:
  char* bytes_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

Outcome Read(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{"vordix"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  MemoryFile out, err;
  Outcome outcome;
  outcome.line =
      ReadCommandLine(static_cast<int>(argv.size()), argv.data(), out.File(), err.File());
  outcome.out = out.Text();
  outcome.err = err.Text();
  return outcome;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size && arguments.size() <= 16; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back().push_back(static_cast<char>(data[i]));
    }
  }
  const Outcome first = Read(arguments);
  const CommandLine& line = first.line;
  if (line.start) {
    if (line.exitStatus != 0 || !first.out.empty()) Fail("a run that starts after output");
  } else if (line.exitStatus == 0) {
    if (first.out.empty()) Fail("an end with 0 that wrote nothing");
  } else if (line.exitStatus == kCommandLineUnknown) {
    if (first.err.empty()) Fail("a refused argument without a message");
  } else {
    Fail("an exit status the command line does not give");
  }
  const Outcome again = Read(arguments);
  if (again.line.start != line.start || again.line.exitStatus != line.exitStatus ||
      again.out != first.out || again.err != first.err) {
    Fail("the same arguments read twice differ");
  }
  return 0;
}
