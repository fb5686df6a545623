#include <cstdio>
#include <new>

#include "platform/ProcessEnd.h"
#include "platform/posix/PlatformFileSystem.h"
#include "platform/posix/StandardHandles.h"
#include "shell/CommandLine.h"
#include "shell/CommandLoop.h"
#include "shell/Program.h"
#include "shell/ScriptRun.h"

namespace {

// The one object of type T, built in static storage at the first call and never destroyed: the
// run ends the process from inside (EndProcess), so no destructor would run, and none is
// registered at start-up.
template <typename T, typename... Arguments>
T& Lasting(Arguments&... arguments) {
  alignas(T) static unsigned char storage[sizeof(T)];
  if constexpr (sizeof...(Arguments) == 0) {
    return *::new (storage) T;  // default-initialised as a static would be built, not cleared
  } else {
    return *::new (storage) T(arguments...);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Without arguments no option is read: the program starts as it always has.
  ProgramOptions options;
  if (argc > 1) {
    CommandLine line = ReadCommandLine(argc, argv, stdout, stderr);
    if (!line.start) return line.exitStatus;
    options = line.options;
  }
  PlatformFileSystem& files = Lasting<PlatformFileSystem>();
  static StandardHandles& handles = Lasting<StandardHandles>();
  Program& program = Lasting<Program>(static_cast<FileSystem&>(files));
  std::FILE* errors = stderr;
  ScriptRun& script = Lasting<ScriptRun>(static_cast<FileSystem&>(files), errors);
  OpenStandardHandles(handles);
  if (int status = script.OpenScript(options); status != 0) return status;
  UseTerminalEditing(handles);
  script.Start(program, options, handles.input, handles.output);
  program.rt.endProcess = [](int status) {
    LeaveCursorAtLineStart(handles);
    EndProcess(status);
  };
  // Record names of import texts stay in the current folder unless --allow-outside.
  program.import.recordNames = {PathRules::kPosix, options.allowOutside};
  RunProgram(program);
}
