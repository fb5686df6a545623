#pragma once
// The standard output when it is a terminal: every byte goes on to the device, and the screen
// line the program has not ended yet is kept, so that the line editor shows it as its prompt and
// the end of a run can leave the cursor at the start of a line.

#include <cstdint>

#include "platform/ByteStream.h"

class TerminalScreen final : public ByteStream {
 public:
  static constexpr int kLineCapacity = 256;

  explicit TerminalScreen(ByteStream& device) : device_(device) {}

  int Read(std::uint8_t* bytes, int size) override { return device_.Read(bytes, size); }
  int Write(const std::uint8_t* bytes, int size) override;
  bool IsConsoleDevice() const override { return device_.IsConsoleDevice(); }
  bool WindowSize(int& rows, int& columns) const override;

  // The program's bytes written since the last line end (CR or LF); when that line has grown beyond
  // kLineCapacity it is not known (LineKnown false) and Line keeps only its start.
  const std::uint8_t* Line() const { return line_; }
  int LineLength() const { return length_; }
  bool LineKnown() const { return !overflowed_; }
  bool AtLineStart() const { return length_ == 0 && !overflowed_; }
  // The cursor was moved to the start of a fresh line by someone else (the line editor).
  void LineEnded();
  // While the line editor reads the keys, the unfinished line is held back from the device
  // until a line end or Release: the editor draws it as its prompt, once.
  void HoldUnfinishedLine() { holding_ = true; }
  // Sends the part of the unfinished line held back, if any.
  int Release();
  // The whole unfinished line is held back: nothing of it is on the screen yet.
  bool NothingShown() const { return held_ == length_ && !overflowed_; }
  // The line editor has drawn the unfinished line: nothing of it is held any more.
  void DrawnByEditor() { held_ = 0; }
  // Leaves the cursor at the start of a line: writes a line end when the last line is unfinished.
  void FinishLine();

 private:
  void Note(const std::uint8_t* bytes, int size);

  ByteStream& device_;
  std::uint8_t line_[kLineCapacity];
  int length_ = 0;
  bool overflowed_ = false;
  bool holding_ = false;
  int held_ = 0;  // the last bytes of line_ not sent yet
};
