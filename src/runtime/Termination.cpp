#include "runtime/Termination.h"

#include "platform/InterruptKey.h"
#include "platform/ProcessEnd.h"
#include "platform/TerminationSignals.h"
#include "runtime/CorrectableFailure.h"
#include "runtime/TextChannel.h"

namespace {

constexpr FailureSite kFinalFlushSite = {unit::kTermination, 1};

void WriteHex4(std::uint16_t value, char* out) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int i = 3; i >= 0; --i, value = static_cast<std::uint16_t>(value >> 4))
    out[i] = kDigits[value & 15];
}

// Step 3 of the sequence: flush and close the standard channels. Output that cannot be sent at
// this point is a failure of its own (a full disk under a redirected output, a closed pipe).
void CloseStandardChannels(Runtime& rt) {
  TextChannel& out = rt.out;
  IoStatus& status = rt.status;
  TerminationState& termination = rt.termination;
  if (out.Mode() == ChannelMode::kOutput) {
    status.code = 0;
    out.Flush();
    if (status.Failed() && !termination.hasFailureSite && termination.terminationCode == 0) {
      termination.terminationCode = static_cast<std::int16_t>(status.code);
      termination.hasFailureSite = true;
      termination.failureSite = kFinalFlushSite;
    }
    status.code = 0;
  }
}

void WriteEndNote(Runtime& rt, int status) {
  if (rt.endNote.write != nullptr) rt.endNote.write(rt.endNote.context, rt, status);
}

[[noreturn]] void Terminate(Runtime& rt) {
  TerminationState& termination = rt.termination;
  rt.correcting = false;  // nothing is asked again once the end is under way
  IgnoreInterruptKey();   // the end is under way: the halt notice and the last output go out whole
  AbandonUnfinishedStore(rt);
  while (termination.exitHandler != nullptr) {
    ExitHandler handler = termination.exitHandler;
    termination.exitHandler = nullptr;
    rt.status.code = 0;
    handler(rt);
  }
  ByteStream* out = rt.out.Stream();
  CloseStandardChannels(rt);
  if (termination.hasFailureSite && out != nullptr) {
    char line[40];
    const std::int16_t shown = termination.shownAsReported ? 0 : termination.terminationCode;
    int n = FormatRuntimeErrorLine(shown, termination.failureSite, line);
    line[n++] = '\r';
    line[n++] = '\n';
    out->Write(reinterpret_cast<const std::uint8_t*>(line), n);
  }
  WriteEndNote(rt, termination.terminationCode & 0xFF);
  rt.endProcess(termination.terminationCode & 0xFF);
  EndProcess(termination.terminationCode & 0xFF);  // a process end that returned
}

// The end on a termination signal: no notice and no exit handler, only what the screen output
// holds so far, then the status 128 + the signal number.
[[noreturn]] void EndAtTerminationSignal(Runtime& rt, int signal) {
  StopCatchingTerminationSignals();  // the last output goes out whole; a second signal ends it
  IgnoreInterruptKey();
  AbandonUnfinishedStore(rt);
  if (rt.out.Mode() == ChannelMode::kOutput) {
    rt.status.code = 0;
    rt.out.Flush();
    rt.status.code = 0;
  }
  rt.termination.signal = signal;
  WriteEndNote(rt, 128 + signal);
  rt.endProcess(128 + signal);
  EndProcess(128 + signal);  // a process end that returned
}

void EndAtCaughtSignal(Runtime& rt) {
  if (int signal = CaughtTerminationSignal(); signal != 0) EndAtTerminationSignal(rt, signal);
}

// The one place where the interrupt key's meaning is decided: the run's own action (a terminal
// session cancelling its dialog, which does not come back), else the halt with 255.
[[noreturn]] void StopAtInterruptKey(Runtime& rt) {
  if (rt.interruptKeyAction != nullptr) rt.interruptKeyAction(rt);
  Halt(rt, kInterruptKeyCode);
}

}  // namespace

void AbandonUnfinishedStore(Runtime& rt) {
  UnfinishedStore store = rt.store;
  rt.store = UnfinishedStore{};
  if (store.files != nullptr) store.files->Abandon(store.stream);
}

void CheckIoFully(Runtime& rt, FailureSite site) {
  if (rt.out.IsConsoleDevice()) rt.out.Flush();
  EndAtCaughtSignal(rt);
  // The key pressed during the statement, whether a stream saw it or not (a script read whole
  // from a file, a store, an import between two reads).
  if (rt.status.Interrupted() || InterruptKeyPressed()) StopAtInterruptKey(rt);
  if (rt.status.Failed()) RunError(rt, static_cast<std::int16_t>(rt.status.code), site);
  if (rt.correcting && rt.in.AtEnd()) throw DialogCancelled{};
}

void PrintLine(Runtime& rt, std::string_view text, FailureSite site) {
  PutText(rt.out, text);
  PutLineEnd(rt.out);
  CheckIo(rt, site);
}

void HaltAtInterruptKey(Runtime& rt) {
  EndAtCaughtSignal(rt);  // a stream also stops at a termination signal
  StopAtInterruptKey(rt);
}

void Halt(Runtime& rt, std::int16_t code) {
  rt.termination.terminationCode = code;
  rt.termination.hasFailureSite = false;
  rt.termination.shownAsReported = false;
  Terminate(rt);
}

void RunError(Runtime& rt, std::int16_t code, FailureSite site) {
  if (IsCorrectable(rt, code)) throw CorrectableFailure{code, site};
  rt.termination.terminationCode = code;
  rt.termination.hasFailureSite = true;
  rt.termination.shownAsReported = false;
  rt.termination.failureSite = site;
  Terminate(rt);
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
