/*
 * Keeps the one bench of the moment behind a file-level pointer and runs a body on its runtime
 * with streams in memory. The program's end is turned into an exception, which RunWithConsole
 * catches to fill its result; afterwards the process end is put back and the channels are closed.
 */
#include "support/MemoryConsole.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/TextChannel.h"

namespace {

struct ProgramEnded {
  int status;
};

void ThrowProgramEnded(int status) {
  throw ProgramEnded{status};
}

ProgramBench* bench = nullptr;

}  // namespace

ProgramBench::ProgramBench() {
  if (bench != nullptr) {
    std::fputs("a program bench is already there\n", stderr);
    std::abort();
  }
  bench = this;
}

ProgramBench::~ProgramBench() {
  bench = nullptr;
}

ProgramBench& TestBench() {
  if (bench == nullptr) {
    std::fputs("no program bench: the run has not made one\n", stderr);
    std::abort();
  }
  return *bench;
}

int MemoryInput::Read(std::uint8_t* out, int size) {
  std::size_t n = bytes_.size() - at_;
  // At the end of the script n is 0, so the read returns 0.
  if (n > static_cast<std::size_t>(size)) n = static_cast<std::size_t>(size);
  std::memcpy(out, bytes_.data() + at_, n);
  at_ += n;
  return static_cast<int>(n);
}

int MemoryOutput::Write(const std::uint8_t* bytes, int size) {
  // A failure is returned as the negated code: 101 gives -101, and nothing is appended.
  if (failWithCode != 0) return -failWithCode;
  text.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  return size;
}

RunResult RunWithConsole(const std::string& input, const std::function<void()>& body) {
  MemoryInput in(input);
  MemoryOutput out;
  Runtime& rt = TestRt();
  rt.Reset();
  rt.in.Bind(&in, ChannelMode::kInput);
  rt.out.Bind(&out, ChannelMode::kOutput);
  rt.endProcess = ThrowProgramEnded;
  RunResult result;
  try {
    body();
    // Reached only when body returns; a program end jumps past this flush.
    rt.out.Flush();
  } catch (const ProgramEnded& end) {
    result.ended = true;
    result.exitStatus = end.status;
  }
  rt.endProcess = EndProcess;
  result.output = out.text;
  // in and out are locals, so the channels must let go of them before the return.
  rt.in.Bind(nullptr, ChannelMode::kClosed);
  rt.out.Bind(nullptr, ChannelMode::kClosed);
  rt.Reset();
  return result;
}
