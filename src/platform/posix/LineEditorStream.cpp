#include "platform/posix/LineEditorStream.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <initializer_list>

#include "platform/CodePage437.h"
#include "platform/InterruptKey.h"
#include "platform/posix/EditLineLibrary.h"
#include "platform/posix/ErrorCodes.h"

namespace {

// Under a locale that is not UTF-8 the bytes 128 to 255 travel through the editor as characters
// of their own, above every key code it binds, and come back as the same bytes.
constexpr wchar_t kRawByteBase = 0xF700;

// The library's callbacks find their stream as the editor's client data.
LineEditorStream& StreamOf(EditLine* el) {
  return *static_cast<LineEditorStream*>(EditLineClientData(el));
}

int ReadCharacterOfStream(EditLine* el, wchar_t* c) {
  return StreamOf(el).ReadCharacter(c);
}

wchar_t* PromptOfStream(EditLine* el) {
  return const_cast<wchar_t*>(StreamOf(el).Prompt());
}

unsigned char CompleteOfStream(EditLine* el, int ch) {
  return StreamOf(el).Complete(el, ch);
}

// The suspend key pressed while the editor reads: the read is cut short (no SA_RESTART), and
// the stream gives the terminal back before it stops.
volatile sig_atomic_t suspendKeyPressed = 0;

void NoteSuspendKey(int) {
  suspendKeyPressed = 1;
}

// The window's size changed (SIGWINCH): the editor is told at its next read.
volatile sig_atomic_t windowResized = 0;

void NoteWindowResized(int) {
  windowResized = 1;
}

// The suspend key's handler, for the time of one line typed through the editor. The key is held
// back but while the stream waits for a key (ppoll), so that one pressed at any moment is seen.
class SuspendKeyScope {
 public:
  SuspendKeyScope() {
    struct sigaction action = {};
    action.sa_handler = NoteSuspendKey;
    sigemptyset(&action.sa_mask);
    active_ = ::sigaction(SIGTSTP, &action, &previous_) == 0;
    sigset_t key;
    sigemptyset(&key);
    sigaddset(&key, SIGTSTP);
    ::pthread_sigmask(SIG_BLOCK, &key, &mask_);
  }
  ~SuspendKeyScope() {
    if (active_) ::sigaction(SIGTSTP, &previous_, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
  }
  SuspendKeyScope(const SuspendKeyScope&) = delete;
  SuspendKeyScope& operator=(const SuspendKeyScope&) = delete;

 private:
  struct sigaction previous_ = {};
  sigset_t mask_ = {};
  bool active_ = false;
};

// Waits until the terminal has a key, the suspend key let through meanwhile; false when a
// signal cut the wait short.
bool WaitForKey(int fd) {
  sigset_t waiting;
  ::pthread_sigmask(SIG_SETMASK, nullptr, &waiting);
  sigdelset(&waiting, SIGTSTP);
  struct pollfd handle = {fd, POLLIN, 0};
  return ::ppoll(&handle, 1, nullptr, &waiting) >= 0;
}

// The user's character rules for the editor's calls only; the program keeps the "C" rules.
class LocaleScope {
 public:
  explicit LocaleScope(locale_t locale)
      : previous_(locale != static_cast<locale_t>(0) ? ::uselocale(locale)
                                                     : static_cast<locale_t>(0)) {}
  ~LocaleScope() {
    if (previous_ != static_cast<locale_t>(0)) ::uselocale(previous_);
  }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

 private:
  locale_t previous_;
};

}  // namespace

wchar_t LineEditorStream::Shown(std::uint8_t byte) const {
  if (utf8_) return static_cast<wchar_t>(Cp437Glyph(byte));
  return byte < 0x80 ? static_cast<wchar_t>(byte) : kRawByteBase + byte;
}

std::uint8_t LineEditorStream::ByteFor(wchar_t c) const {
  if (c >= kRawByteBase + 0x80 && c <= kRawByteBase + 0xFF && !utf8_)
    return static_cast<std::uint8_t>(c - kRawByteBase);
  // wchar_t is signed on some machines and unsigned on others (aarch64): one test for both.
  if (static_cast<std::uint32_t>(c) < 0x80) return static_cast<std::uint8_t>(c);
  return utf8_ && c > 0 && c < 0x110000 ? Cp437ByteFor(static_cast<char32_t>(c)) : '?';
}

bool LineEditorStream::Start() {
  if (!LoadEditLineLibrary(library_)) return false;
  lib_ = &library_;
  // The editor draws where the keys are shown: the standard output when it is the terminal,
  // else the error output when that is.
  std::FILE* out = screen_ != nullptr ? stdout : ::isatty(STDERR_FILENO) == 1 ? stderr : nullptr;
  if (out == nullptr) return false;
  haveModes_ = ::tcgetattr(terminal_.Fd(), &modes_) == 0;
  locale_ = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  LocaleScope scope(locale_);
  editor_ = lib_->init("vordix", stdin, out, stderr);
  RestoreModes();
  if (editor_ == nullptr) return false;
  lib_->wset(editor_, edit_line::kClientData, static_cast<void*>(this));
  lib_->wset(editor_, edit_line::kEditor, L"emacs");
  lib_->wset(editor_, edit_line::kPrompt, PromptOfStream);
  lib_->wset(editor_, edit_line::kGetCharacter, ReadCharacterOfStream);
  lib_->wset(editor_, edit_line::kBind, L"^U", L"em-kill-line", nullptr);
  lib_->wset(editor_, edit_line::kBind, L"^W", L"ed-delete-prev-word", nullptr);
  lib_->wset(editor_, edit_line::kBind, L"^K", L"ed-kill-line", nullptr);
  // Home, End and Delete as the common terminals send them, whatever TERM says.
  for (const wchar_t* home : {L"\x1b[H", L"\x1bOH", L"\x1b[1~", L"\x1b[7~"})
    lib_->wset(editor_, edit_line::kBind, home, L"ed-move-to-beg", nullptr);
  for (const wchar_t* end : {L"\x1b[F", L"\x1bOF", L"\x1b[4~", L"\x1b[8~"})
    lib_->wset(editor_, edit_line::kBind, end, L"ed-move-to-end", nullptr);
  lib_->wset(editor_, edit_line::kBind, L"\x1b[3~", L"ed-delete-next-char", nullptr);
  lib_->wset(editor_, edit_line::kAddFunction, L"vordix-complete", L"Complete a file name",
             CompleteOfStream);
  lib_->wset(editor_, edit_line::kBind, L"^I", L"vordix-complete", nullptr);
  // From now on a change of the window's size is noted (and a call cut short by it goes on).
  struct sigaction resized = {};
  resized.sa_handler = NoteWindowResized;
  sigemptyset(&resized.sa_mask);
  resized.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &resized, nullptr);
  history_ = lib_->historyInit();
  commands_ = lib_->historyInit();
  if (history_ == nullptr || commands_ == nullptr) {
    history_ = nullptr;
    commands_ = nullptr;
    return true;
  }
  LoadHistory(history_, historyFile_, "history");
  LoadHistory(commands_, commandFile_, "commands");
  return true;
}

void LineEditorStream::LoadHistory(historyW* history, HistoryFile& file, const char* name) {
  edit_line::HistoryEvent event;
  lib_->history(history, &event, edit_line::kHistorySetSize, kHistoryCapacity);
  lib_->history(history, &event, edit_line::kHistorySetUnique, 1);
  if (!file.Locate(name)) return;
  file.Load([this, history](const std::uint8_t* line, int length) {
    wchar_t entry[kHistoryLineCapacity + 1];
    for (int i = 0; i < length; ++i) entry[i] = Shown(line[i]);
    entry[length] = L'\0';
    edit_line::HistoryEvent added;
    lib_->history(history, &added, edit_line::kHistoryEnter, entry);
  });
}

// Tab: the library's file-name completion where a file name is asked for; elsewhere a beep. The
// blank the library puts after a whole name is taken away again: a blank would be part of the
// name read.
unsigned char LineEditorStream::Complete(editline* el, int ch) {
  if (kind_ != LineKind::kFileName || lib_->completeFileName == nullptr) return edit_line::kBeep;
  const edit_line::LineInfo* before = lib_->wline(el);
  const long length = before->lastchar - before->buffer;
  unsigned char result = lib_->completeFileName(el, ch);
  const edit_line::LineInfo* after = lib_->wline(el);
  if (after->lastchar - after->buffer > length && after->cursor > after->buffer &&
      after->cursor[-1] == L' ') {
    lib_->wdeletestr(el, 1);
    result = edit_line::kRefreshLine;
  }
  return result;
}

// A change of the window's size noted since the editor last looked: it learns the new size
// (and so wraps the line at the new width). True when it changed.
bool LineEditorStream::FollowWindowSize() {
  if (windowResized == 0) return false;
  windowResized = 0;
  if (lib_->resize != nullptr) lib_->resize(editor_);
  return true;
}

// The suspend key while the editor reads: the terminal as it was before the editor, the
// process stopped; once it goes on, the editor's modes back and the line drawn again.
void LineEditorStream::Suspend() {
  suspendKeyPressed = 0;
  termios editing = {};
  const bool haveEditing = ::tcgetattr(terminal_.Fd(), &editing) == 0;
  RestoreModes();
  struct sigaction stop = {};
  struct sigaction mine = {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &mine);
  sigset_t key;
  sigemptyset(&key);
  sigaddset(&key, SIGTSTP);
  ::raise(SIGTSTP);
  ::pthread_sigmask(SIG_UNBLOCK, &key, nullptr);  // here the process waits for the shell's fg
  ::pthread_sigmask(SIG_BLOCK, &key, nullptr);
  ::sigaction(SIGTSTP, &mine, nullptr);
  if (haveEditing) ::tcsetattr(terminal_.Fd(), TCSADRAIN, &editing);
  lib_->wset(editor_, edit_line::kRefresh);
}

// Between lines the terminal keeps the modes it had before the editor started: the editor's own
// view of a cooked terminal turns on output processing that the user may have turned off.
void LineEditorStream::RestoreModes() {
  if (haveModes_) ::tcsetattr(terminal_.Fd(), TCSADRAIN, &modes_);
}

const wchar_t* LineEditorStream::Prompt() {
  return prompt_;
}

// The line the program has written since its last line end is on the screen: the editor is
// given it as its prompt and draws it again from the start of the line, so that it knows where
// each typed character stands.
void LineEditorStream::PreparePrompt() {
  prompt_[0] = L'\0';
  if (screen_ == nullptr) return;
  if (!screen_->LineKnown() || screen_->LineLength() == 0) {
    screen_->Release();
    return;
  }
  const std::uint8_t* line = screen_->Line();
  int length = screen_->LineLength();
  // A line wider than the terminal has wrapped: it goes out as it is, and only its last row is
  // drawn again.
  bool redraw = !screen_->NothingShown();
  struct winsize size = {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && length >= size.ws_col) {
    screen_->Release();
    redraw = true;
    int shown = length % size.ws_col;
    if (shown == 0) return;  // the cursor waits at the end of a full row
    line += length - shown;
    length = shown;
  }
  for (int i = 0; i < length; ++i) prompt_[i] = Shown(line[i]);
  prompt_[length] = L'\0';
  if (!redraw) {
    screen_->DrawnByEditor();  // the line held back is drawn once, by the editor
    return;
  }
  screen_->Release();
  ssize_t sent = ::write(STDOUT_FILENO, "\r", 1);
  (void)sent;  // a terminal that takes no more shows the prompt twice, nothing worse
}

// Keys typed while the program was busy, up to a line end or a Ctrl-D, have been taken by the
// terminal's own line discipline already: that line is read as it stands, as without the editor.
// Returns the number of bytes, 0 for a Ctrl-D, -1 when no whole line waits.
int LineEditorStream::ReadTypedAhead() {
  if (!haveModes_ || (modes_.c_lflag & ICANON) == 0) return -1;
  struct pollfd handle = {terminal_.Fd(), POLLIN, 0};
  if (::poll(&handle, 1, 0) != 1 || (handle.revents & POLLIN) == 0) return -1;
  if (screen_ != nullptr) screen_->Release();
  ssize_t n = ::read(terminal_.Fd(), typedAhead_, sizeof typedAhead_);
  if (n < 0) return -1;
  if (screen_ != nullptr && n > 0 && (modes_.c_lflag & ECHO) != 0) screen_->LineEnded();
  int length = 0;
  for (ssize_t i = 0; i < n; ++i) {
    std::uint8_t decoded[2];
    int k = utf8_ ? decoder_.Take(typedAhead_[i], decoded) : 1;
    if (!utf8_) decoded[0] = typedAhead_[i];
    for (int j = 0; j < k; ++j) typedAhead_[length++] = decoded[j];  // never more than read
  }
  return length;
}

int LineEditorStream::ReadLine() {
  failure_ = 0;
  if (int typed = ReadTypedAhead(); typed >= 0) {
    int length = typed;
    while (length > 0 && (typedAhead_[length - 1] == '\n' || typedAhead_[length - 1] == '\r'))
      --length;
    if (length > 0) RememberBytes(typedAhead_, length);
    kind_ = LineKind::kAnswer;
    typedAheadAt_ = 0;
    typedAheadLength_ = typed;
    return typed;
  }
  FollowWindowSize();
  PreparePrompt();
  int count = 0;
  const wchar_t* line = nullptr;
  historyW* history = kind_ == LineKind::kCommand ? commands_ : history_;
  if (history != nullptr) lib_->wset(editor_, edit_line::kHistory, lib_->history, history);
  // Between lines the terminal keeps the modes it had before (the editor's own view of a
  // cooked terminal would turn on output processing the user may have turned off).
  {
    LocaleScope scope(locale_);
    SuspendKeyScope suspendKey;
    line = lib_->wgets(editor_, &count);
  }
  RestoreModes();
  if (line == nullptr || count <= 0) {
    if (failure_ != 0) return -failure_;
    return count < 0 ? -io_code::kReadFault : 0;  // Ctrl-D on an empty line: the end of input
  }
  if (screen_ != nullptr) screen_->LineEnded();  // the editor went on to the next line
  Remember(line, count);
  kind_ = LineKind::kAnswer;
  pending_ = line;
  pendingLength_ = count;
  return count;
}

// A line typed goes into the history, without its line end.
void LineEditorStream::Remember(const wchar_t* line, int count) {
  int length = count;
  while (length > 0 && (line[length - 1] == L'\n' || line[length - 1] == L'\r')) --length;
  if (length == 0 || history_ == nullptr) return;
  if (length > kHistoryLineCapacity) length = kHistoryLineCapacity;
  wchar_t entry[kHistoryLineCapacity + 1];
  std::uint8_t bytes[kHistoryLineCapacity];
  for (int i = 0; i < length; ++i) {
    entry[i] = line[i];
    bytes[i] = ByteFor(line[i]);
  }
  entry[length] = L'\0';
  edit_line::HistoryEvent event;
  const bool command = kind_ == LineKind::kCommand;
  lib_->history(command ? commands_ : history_, &event, edit_line::kHistoryEnter, entry);
  (command ? commandFile_ : historyFile_).Append(bytes, length);
}

void LineEditorStream::RememberBytes(const std::uint8_t* line, int length) {
  if (history_ == nullptr) return;
  if (length > kHistoryLineCapacity) length = kHistoryLineCapacity;
  wchar_t entry[kHistoryLineCapacity + 1];
  for (int i = 0; i < length; ++i) entry[i] = Shown(line[i]);
  entry[length] = L'\0';
  edit_line::HistoryEvent event;
  const bool command = kind_ == LineKind::kCommand;
  lib_->history(command ? commands_ : history_, &event, edit_line::kHistoryEnter, entry);
  (command ? commandFile_ : historyFile_).Append(line, length);
}

int LineEditorStream::Read(std::uint8_t* bytes, int size) {
  if (state_ == State::kNotStarted) state_ = Start() ? State::kEditing : State::kPlain;
  if (state_ == State::kPlain) {
    if (screen_ != nullptr) screen_->Release();  // the prompt is shown before the keys
    return plain_.Read(bytes, size);
  }
  if (InterruptKeyPressed()) return -io_code::kInterrupted;
  if (size <= 0) return 0;
  if (pendingLength_ == 0 && typedAheadAt_ == typedAheadLength_) {
    if (int got = ReadLine(); got <= 0) return got;
  }
  int n = 0;
  for (; n < size && typedAheadAt_ < typedAheadLength_; ++typedAheadAt_)
    bytes[n++] = typedAhead_[typedAheadAt_];
  for (; n < size && pendingLength_ > 0; --pendingLength_) bytes[n++] = ByteFor(*pending_++);
  return n;
}

int LineEditorStream::ReadByte(std::uint8_t& byte) {
  for (;;) {
    if (InterruptKeyPressed()) {
      failure_ = io_code::kInterrupted;
      return -1;
    }
    if (suspendKeyPressed != 0) {
      Suspend();
      continue;
    }
    // Resized while a line is typed: the line is drawn again at the new width.
    if (FollowWindowSize()) lib_->wset(editor_, edit_line::kRefresh);
    if (!WaitForKey(terminal_.Fd())) continue;  // a signal: the notes are looked at again
    ssize_t n = ::read(terminal_.Fd(), &byte, 1);
    if (n >= 0) return static_cast<int>(n);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      struct pollfd handle = {terminal_.Fd(), POLLIN, 0};
      ::poll(&handle, 1, -1);  // a terminal left in non-blocking mode is waited on
    } else if (errno != EINTR) {
      failure_ = IoCodeFromErrno(errno, IoDirection::kRead);
      return -1;
    }
  }
}

int LineEditorStream::ReadCharacter(wchar_t* c) {
  for (;;) {
    if (decodedAt_ < decodedCount_) {
      *c = Shown(decoded_[decodedAt_++]);
      return 1;
    }
    decodedAt_ = 0;
    decodedCount_ = 0;
    std::uint8_t byte = 0;
    int got = ReadByte(byte);
    if (got < 0) return -1;
    if (got == 0) {
      // A character left half-typed at the end reads as "?", then the end.
      if (utf8_ && !decoderFinished_) {
        decoderFinished_ = true;
        decodedCount_ = decoder_.Finish(decoded_);
        if (decodedCount_ > 0) continue;
      }
      return 0;
    }
    decoderFinished_ = false;
    // A Ctrl-D typed just before the editor took the terminal was turned into a NUL by the
    // terminal's line discipline when the editor switched it from line mode: NUL (Ctrl-@) is
    // read as Ctrl-D, so that the end of input is never lost.
    if (byte == 0) byte = 4;
    if (utf8_) {
      decodedCount_ = decoder_.Take(byte, decoded_);
    } else {
      decoded_[0] = byte;
      decodedCount_ = 1;
    }
  }
}
