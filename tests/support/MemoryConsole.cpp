#include "support/MemoryConsole.h"

#include <cstring>

#include "platform/ProcessEnd.h"
#include "runtime/FailureReport.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {

struct ProgramEnded {
  int status;
};

void ThrowProgramEnded(int status) {
  throw ProgramEnded{status};
}

}  // namespace

int MemoryInput::Read(std::uint8_t* out, int size) {
  std::size_t n = bytes_.size() - at_;
  if (n > static_cast<std::size_t>(size)) n = static_cast<std::size_t>(size);
  std::memcpy(out, bytes_.data() + at_, n);
  at_ += n;
  return static_cast<int>(n);
}

int MemoryOutput::Write(const std::uint8_t* bytes, int size) {
  if (failWithCode != 0) return -failWithCode;
  text.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  return size;
}

RunResult RunWithConsole(const std::string& input, const std::function<void()>& body) {
  MemoryInput in(input);
  MemoryOutput out;
  ResetTermination();
  ResetFailureReport();
  StandardInput().Bind(&in, ChannelMode::kInput);
  StandardOutput().Bind(&out, ChannelMode::kOutput);
  SetProcessEndHook(ThrowProgramEnded);
  RunResult result;
  try {
    body();
    StandardOutput().Flush();
  } catch (const ProgramEnded& end) {
    result.ended = true;
    result.exitStatus = end.status;
  }
  SetProcessEndHook(nullptr);
  result.output = out.text;
  StandardInput().Bind(nullptr, ChannelMode::kClosed);
  StandardOutput().Bind(nullptr, ChannelMode::kClosed);
  ResetTermination();
  ResetFailureReport();
  return result;
}
