/*
 * Leaves the start, the wait and the deadline to RunWindowsChild and turns its WindowsChildEnd
 * into a RunOutcome.
 */
#include <string>

#include "e2e/ProgramRun.h"
#include "support/GoldenFiles.h"
#include "support/WindowsChild.h"

namespace fs = std::filesystem;

RunOutcome RunProgram(const fs::path& workDir, const RunFiles& files,
                      const std::vector<std::string>& arguments) {
  const WindowsChildEnd end =
      RunWindowsChild(VORDIX_BINARY, arguments, workDir, files.input, files.output, files.errors);
  RunOutcome outcome;
  outcome.status = end.status;
  outcome.timedOut = end.timedOut;
  // Without a start there is no output of this run to read, so both texts stay empty.
  if (!end.started) return outcome;
  outcome.output = ReadFile(files.output);
  outcome.errors = ReadFile(files.errors);
  return outcome;
}
