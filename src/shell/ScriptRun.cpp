/*
 * Sets up the input, output and files of a run and writes its closing notes on the error stream.
 * OpenScript comes first and leaves the script for Start, which binds the channels and registers
 * WriteEnd as the end note. The program then holds pointers into this object, so the object must
 * outlive the run.
 */
#include "shell/ScriptRun.h"

#include "runtime/Correction.h"
#include "runtime/FailureDiagnostic.h"
#include "shell/DryRunList.h"

int ScriptRun::OpenScript(const ProgramOptions& options) {
  if (options.script == nullptr) return 0;
  if (int code = files_->Open(options.script, OpenMode::kRead, script_); code != 0) {
    script_ = nullptr;
    std::fprintf(errors_, "vordix: cannot read the script '%s': %.*s (code %d)\n", options.script,
                 static_cast<int>(FileFailureReason(static_cast<std::int16_t>(code)).size()),
                 FileFailureReason(static_cast<std::int16_t>(code)).data(), code);
    std::fputs("Try 'vordix --help' for more information.\n", errors_);
    return kCommandLineNoScript;
  }
  // The pointer is kept, not the text, so the string in the options must last until WriteEnd has
  // used it.
  scriptName_ = options.script;
  return 0;
}

void ScriptRun::Start(Program& program, const ProgramOptions& options, ByteStream* standardInput,
                      ByteStream* output) {
  ByteStream* input = script_ != nullptr ? script_ : standardInput;
  dryRun_ = options.dryRun;
  if (dryRun_) program.files = &overlay_;
  // A console is read directly; lines_ then stays empty, and WriteEnd takes that as the sign to
  // write no diagnostic.
  if (!input->IsConsoleDevice()) {
    lines_.emplace(*input);
    input = &*lines_;
  }
  program.rt.in.Bind(input, ChannelMode::kInput);
  program.rt.out.Bind(output, ChannelMode::kOutput);
  if (lines_ || dryRun_) program.rt.endNote = RunEndNote{WriteEnd, this};
  // A person at a terminal can put a mistake right; a script cannot. There Ctrl-C gives the
  // dialog in progress up instead of ending the run.
  program.rt.correcting = !options.strict && script_ == nullptr &&
                          standardInput->IsConsoleDevice() && output->IsConsoleDevice();
  program.rt.interruptKeyAction = program.rt.correcting ? CancelDialogAtInterruptKey : nullptr;
}

void ScriptRun::WriteEnd(void* context, Runtime& rt, int status) {
  ScriptRun& run = *static_cast<ScriptRun*>(context);
  const bool failed = status != 0 && run.lines_;
  if (!run.dryRun_ && !failed) return;  // nothing to write, nothing to flush
  // The list goes first, so that the reason for a failure stands last on the error stream.
  if (run.dryRun_) WriteDryRunList(run.overlay_, rt.status, run.errors_);
  if (failed) {
    char line[kFailureDiagnosticSize];
    const char* name = run.scriptName_ != nullptr ? run.scriptName_ : "standard input";
    int n = FormatFailureDiagnostic(rt, status, name, run.lines_->LastTaken(rt.in.Unread()), line);
    std::fwrite(line, 1, static_cast<std::size_t>(n), run.errors_);
  }
  std::fflush(run.errors_);
}
