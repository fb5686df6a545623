#pragma once
// The standard input at a terminal, read one line at a time through the line editor: cursor
// keys, Home/End, backspace and delete, Ctrl-A/E/K/U/W, and the lines typed before (up and
// down), kept across runs in the history file. The program reads what the terminal's own line
// discipline gives: the line, then a line feed; typed UTF-8 as code page 437 bytes under a UTF-8
// locale, the bytes as typed under any other. Ctrl-D on an empty line is the end of input, the
// interrupt key stops the read as it does on the plain terminal. The commands typed and the
// answers typed have histories (and history files) of their own; Tab completes a file name
// where one is asked for; the suspend key (Ctrl-Z) gives the terminal back to the shell, and
// the line is drawn again when the program goes on; a window resized is followed at the next key
// read (the line wraps at the new width).
//
// Nothing is loaded before the first read; when the library is not installed, the terminal is
// read as it is (through plain).

#include <locale.h>
#include <termios.h>

#include <cstdint>
#include <cwchar>

#include "platform/Utf8Terminal.h"
#include "platform/posix/EditLineLibrary.h"
#include "platform/posix/FileStream.h"
#include "platform/posix/HistoryFile.h"
#include "platform/posix/TerminalScreen.h"

struct editline;
struct historyW;

class LineEditorStream final : public ByteStream {
 public:
  // terminal: the standard input's descriptor; plain: the stream that reads it without the
  // editor; screen: the standard output when it is a terminal (its unfinished line is the
  // prompt), else null; utf8: the terminal shows and takes UTF-8.
  LineEditorStream(FileStream& terminal, ByteStream& plain, TerminalScreen* screen, bool utf8)
      : terminal_(terminal), plain_(plain), screen_(screen), utf8_(utf8) {}

  int Read(std::uint8_t* bytes, int size) override;
  int Write(const std::uint8_t* bytes, int size) override { return plain_.Write(bytes, size); }
  bool IsConsoleDevice() const override { return true; }
  void NextLineIs(LineKind kind) override { kind_ = kind; }

  // The editor's answer to a character read (libedit's read function).
  int ReadCharacter(wchar_t* c);
  const wchar_t* Prompt();
  // The editor's answer to Tab (a key bound to one of its functions).
  unsigned char Complete(editline* el, int ch);

 private:
  enum class State : std::uint8_t { kNotStarted, kEditing, kPlain };

  bool Start();
  void RestoreModes();
  void PreparePrompt();
  int ReadTypedAhead();
  int ReadLine();
  void LoadHistory(historyW* history, HistoryFile& file, const char* name);
  void Remember(const wchar_t* line, int length);
  void RememberBytes(const std::uint8_t* line, int length);
  void Suspend();
  bool FollowWindowSize();
  int ReadByte(std::uint8_t& byte);
  wchar_t Shown(std::uint8_t byte) const;
  std::uint8_t ByteFor(wchar_t c) const;

  FileStream& terminal_;
  ByteStream& plain_;
  TerminalScreen* screen_;
  bool utf8_;
  State state_ = State::kNotStarted;
  EditLineLibrary library_;
  const EditLineLibrary* lib_ = nullptr;  // &library_ once it is loaded
  editline* editor_ = nullptr;
  historyW* history_ = nullptr;   // the answers
  historyW* commands_ = nullptr;  // the commands
  LineKind kind_ = LineKind::kAnswer;
  locale_t locale_ = static_cast<locale_t>(0);
  HistoryFile historyFile_;
  HistoryFile commandFile_;
  termios modes_ = {};
  bool haveModes_ = false;

  // The line handed over in parts: the editor keeps it until the next line is asked for.
  const wchar_t* pending_ = nullptr;
  int pendingLength_ = 0;
  // Or a line the terminal's line discipline took before the editor started reading.
  std::uint8_t typedAhead_[4096];
  int typedAheadAt_ = 0;
  int typedAheadLength_ = 0;

  // The character reader: the decoded bytes still to hand to the editor, and why it stopped.
  Utf8Decoder decoder_;
  std::uint8_t decoded_[2];
  int decodedCount_ = 0;
  int decodedAt_ = 0;
  bool decoderFinished_ = false;
  int failure_ = 0;  // 0, a code, or io_code::kInterrupted

  wchar_t prompt_[TerminalScreen::kLineCapacity + 1] = {};
};
