#include "platform/posix/StandardHandles.h"

#include <langinfo.h>
#include <pthread.h>
#include <strings.h>
#include <unistd.h>

#include <clocale>
#include <csignal>

#include "platform/InterruptKey.h"
#include "platform/TerminationSignals.h"
#include "platform/posix/ClosedHandles.h"
#include "platform/posix/LineEditorStream.h"
#include "platform/posix/TerminalScreen.h"

namespace {

// The character set of the user's locale, asked once; the program itself keeps the "C" rules.
bool LocaleIsUtf8() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
  const char* charset = nl_langinfo(CODESET);
  bool utf8 =
      charset != nullptr && (strcasecmp(charset, "UTF-8") == 0 || strcasecmp(charset, "UTF8") == 0);
  std::setlocale(LC_CTYPE, "C");
  return utf8;
}

ByteStream* ConsoleStream(FileStream& handle, Utf8TerminalStream& terminal, bool utf8) {
  handle.StopAtInterruptKey();
  return utf8 && handle.IsConsoleDevice() ? static_cast<ByteStream*>(&terminal) : &handle;
}

}  // namespace

void OpenStandardHandles(StandardHandles& handles) {
  // A closed pipe is reported by write as an error, which stops the program as a device error;
  // a file grown to the size limit likewise (EFBIG, a full disk), instead of ending the process.
  // Both signals are held back for the whole run, which one call does for the two: held back
  // as ignored, neither ends the process, and write reports the error all the same.
  sigset_t writeFaults;
  sigemptyset(&writeFaults);
  sigaddset(&writeFaults, SIGPIPE);
  sigaddset(&writeFaults, SIGXFSZ);
  ::pthread_sigmask(SIG_BLOCK, &writeFaults, nullptr);
  CatchInterruptKey();
  CatchTerminationSignals();
  // Input first: a closed input takes number 0 before a closed output takes 1.
  const bool inputTerminal = StandardHandleIsTerminal(STDIN_FILENO);
  const bool outputTerminal = StandardHandleIsTerminal(STDOUT_FILENO);
  handles.inputHandle.Adopt(STDIN_FILENO, false);
  handles.inputHandle.KnowConsoleDevice(inputTerminal);
  handles.outputHandle.Adopt(STDOUT_FILENO, false);
  handles.outputHandle.KnowConsoleDevice(outputTerminal);
  // The locale's character set matters only for a terminal: a run on files and pipes does not
  // load it.
  bool utf8 = (inputTerminal || outputTerminal) && LocaleIsUtf8();
  handles.utf8 = utf8;
  handles.input = ConsoleStream(handles.inputHandle, handles.inputTerminal, utf8);
  handles.output = ConsoleStream(handles.outputHandle, handles.outputTerminal, utf8);
}

void UseTerminalEditing(StandardHandles& handles) {
  // The line editor's library and the history file are opened at a terminal only.
  if (handles.inputHandle.IsConsoleDevice()) KeepStandardErrorNumber();
  if (handles.outputHandle.IsConsoleDevice()) {
    if (!handles.utf8) handles.output = &handles.asciiTerminal;
    handles.screen.emplace(*handles.output);
    handles.output = &*handles.screen;
  }
  if (handles.inputHandle.IsConsoleDevice()) {
    handles.editor.emplace(handles.inputHandle, *handles.input,
                           handles.screen ? &*handles.screen : nullptr, handles.utf8);
    handles.input = &*handles.editor;
    if (handles.screen) handles.screen->HoldUnfinishedLine();
  }
}

void LeaveCursorAtLineStart(StandardHandles& handles) {
  if (handles.screen) handles.screen->FinishLine();
}
