#pragma once
// The run of a keyboard script, around the core: the script read from the file named on the
// command line or from the standard input, its lines counted so that a run that fails says on
// the standard error where and why (FailureDiagnostic.h), and the dry run, whose stores go to
// memory above the folder (OverlayFileSystem.h) and are listed on the standard error at the end
// (DryRunList.h). The screen, the files and the exit status are those of a plain run of the
// same script. At a terminal the script is the person typing: the recovery messages of the
// terminal serve there, and nothing is said on the standard error.

#include <cstdio>
#include <optional>

#include "platform/OverlayFileSystem.h"
#include "runtime/ScriptLines.h"
#include "shell/CommandLine.h"
#include "shell/Program.h"

class ScriptRun {
 public:
  // files is the program's file system, errors the standard error.
  ScriptRun(FileSystem& files, std::FILE* errors)
      : files_(&files), overlay_(files), errors_(errors) {}
  ScriptRun(const ScriptRun&) = delete;
  ScriptRun& operator=(const ScriptRun&) = delete;

  // Opens the script that options name (none: the standard input serves). Returns 0, or
  // kCommandLineNoScript after a message on the standard error that names it: the run must not
  // start. Nothing has been shown or written yet then.
  int OpenScript(const ProgramOptions& options);

  // Before the program runs: its standard input channel reads the script (the standard input
  // when none was named), its output channel writes output; the lines of a script that is no
  // terminal are counted and the note at the end of the run is put in place; in a dry run the
  // program's files are the overlay. When no script is named and both standard channels are a
  // terminal (a console on Windows), without --strict, the run is a terminal session: it
  // corrects mistakes and the interrupt key cancels the dialog in progress (Correction.h);
  // otherwise the key halts the run with 255.
  void Start(Program& program, const ProgramOptions& options, ByteStream* standardInput,
             ByteStream* output);

 private:
  static void WriteEnd(void* context, Runtime& rt, int status);

  FileSystem* files_;
  OverlayFileSystem overlay_;
  std::FILE* errors_;
  const char* scriptName_ = nullptr;
  ByteStream* script_ = nullptr;  // the file of the script named, open for the whole run
  std::optional<ScriptLines> lines_;
  bool dryRun_ = false;
};
