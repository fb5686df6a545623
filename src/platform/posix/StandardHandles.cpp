#include "platform/posix/StandardHandles.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>

#include "platform/InterruptKey.h"
#include "platform/TerminationSignals.h"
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

// A standard handle the program was started without is taken by the null device, so that no
// file the program opens later gets its number. Taken read-only, a closed standard input reads
// as the end of input and a closed standard output fails every write as a device error. One
// poll that waits for nothing tells which of the three are closed.
void TakeClosedHandles() {
  pollfd handles[] = {{STDIN_FILENO, 0, 0}, {STDOUT_FILENO, 0, 0}, {STDERR_FILENO, 0, 0}};
  if (::poll(handles, 3, 0) <= 0) return;
  for (const pollfd& handle : handles) {
    if ((handle.revents & POLLNVAL) == 0) continue;
    int opened = ::open("/dev/null", handle.fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
    if (opened >= 0 && opened != handle.fd) {
      ::dup2(opened, handle.fd);
      ::close(opened);
    }
  }
}

ByteStream* ConsoleStream(FileStream& handle, Utf8TerminalStream& terminal, bool utf8) {
  handle.StopAtInterruptKey();
  return utf8 && handle.IsConsoleDevice() ? static_cast<ByteStream*>(&terminal) : &handle;
}

}  // namespace

void OpenStandardHandles(StandardHandles& handles) {
  // A closed pipe is reported by write as an error, which stops the program as a device error;
  // a file grown to the size limit likewise (EFBIG, a full disk), instead of ending the process.
  struct sigaction ignored {};
  ignored.sa_handler = SIG_IGN;
  sigemptyset(&ignored.sa_mask);
  sigaction(SIGPIPE, &ignored, nullptr);
  sigaction(SIGXFSZ, &ignored, nullptr);
  TakeClosedHandles();
  CatchInterruptKey();
  CatchTerminationSignals();
  handles.inputHandle.Adopt(STDIN_FILENO, false);
  handles.outputHandle.Adopt(STDOUT_FILENO, false);
  // The locale's character set matters only for a terminal: a run on files and pipes does not
  // load it.
  bool utf8 = (handles.inputHandle.IsConsoleDevice() || handles.outputHandle.IsConsoleDevice()) &&
              LocaleIsUtf8();
  handles.utf8 = utf8;
  handles.input = ConsoleStream(handles.inputHandle, handles.inputTerminal, utf8);
  handles.output = ConsoleStream(handles.outputHandle, handles.outputTerminal, utf8);
}

void UseTerminalEditing(StandardHandles& handles) {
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
