#include "runtime/Termination.h"

#include "platform/InterruptKey.h"
#include "platform/ProcessEnd.h"
#include "runtime/TextChannel.h"

std::uint16_t ioStatus = 0;
TerminationState termination;

namespace {

constexpr FailureSite kFinalFlushSite = {unit::kTermination, 1};

void WriteHex4(std::uint16_t value, char* out) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int i = 3; i >= 0; --i, value = static_cast<std::uint16_t>(value >> 4))
    out[i] = kDigits[value & 15];
}

// Step 3 of the sequence: flush and close the standard channels. Output that cannot be sent at
// this point is a failure of its own (a full disk under a redirected output, a closed pipe).
void CloseStandardChannels() {
  TextChannel& out = StandardOutput();
  if (out.Mode() == ChannelMode::kOutput) {
    ioStatus = 0;
    out.Flush();
    if (ioStatus != 0 && !termination.hasFailureSite && termination.terminationCode == 0) {
      termination.terminationCode = static_cast<std::int16_t>(ioStatus);
      termination.hasFailureSite = true;
      termination.failureSite = kFinalFlushSite;
    }
    ioStatus = 0;
  }
}

[[noreturn]] void Terminate() {
  IgnoreInterruptKey();  // the end is under way: the halt notice and the last output go out whole
  while (termination.exitHandler != nullptr) {
    ExitHandler handler = termination.exitHandler;
    termination.exitHandler = nullptr;
    ioStatus = 0;
    handler();
  }
  ByteStream* out = StandardOutput().Stream();
  CloseStandardChannels();
  if (termination.hasFailureSite && out != nullptr) {
    char line[40];
    int n = FormatRuntimeErrorLine(termination.terminationCode, termination.failureSite, line);
    line[n++] = '\r';
    line[n++] = '\n';
    out->Write(reinterpret_cast<const std::uint8_t*>(line), n);
  }
  EndProcess(termination.terminationCode & 0xFF);
}

}  // namespace

void SetIoStatus(std::uint16_t code) {
  if (ioStatus == 0) ioStatus = code;
}

void CheckIo(FailureSite site) {
  TextChannel& out = StandardOutput();
  if (out.IsConsoleDevice()) out.Flush();
  if (ioStatus != 0) RunError(static_cast<std::int16_t>(ioStatus), site);
}

void Halt(std::int16_t code) {
  termination.terminationCode = code;
  termination.hasFailureSite = false;
  Terminate();
}

void RunError(std::int16_t code, FailureSite site) {
  termination.terminationCode = code;
  termination.hasFailureSite = true;
  termination.failureSite = site;
  Terminate();
}

int FormatRuntimeErrorLine(std::int16_t code, FailureSite site, char* out) {
  static constexpr char kHead[] = "Runtime error ";
  int n = 0;
  for (char c : std::string_view(kHead)) out[n++] = c;
  int low = code & 0xFF;
  out[n++] = static_cast<char>('0' + low / 100);
  out[n++] = static_cast<char>('0' + low / 10 % 10);
  out[n++] = static_cast<char>('0' + low % 10);
  for (char c : std::string_view(" at ")) out[n++] = c;
  WriteHex4(site.unit, out + n);
  n += 4;
  out[n++] = ':';
  WriteHex4(site.offset, out + n);
  n += 4;
  out[n++] = '.';
  return n;
}

void ResetTermination() {
  ioStatus = 0;
  termination = TerminationState{};
}
