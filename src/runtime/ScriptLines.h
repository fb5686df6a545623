#pragma once
// The keyboard script's lines, counted as the program reads them: the script's stream handed to
// the standard input channel one line at a time, so that the line being read when a run fails
// is known by its number and its text. A carriage return ends a line, and so does a line feed
// that does not follow one (CR LF, LF and a lone CR each end one line).
//
// Each Read hands over the bytes up to and including the next line end (a CR LF whole when both
// are at hand), or up to size, or up to the end of what the script's stream gave at once: the
// channel asks again exactly when it would have asked the script's stream, so that nothing waits
// that would not have waited. Only the keyboard script goes through here; source texts and shape
// files never do.

#include <cstdint>

#include "platform/ByteStream.h"
#include "runtime/FixedString.h"

class ScriptLines final : public ByteStream {
 public:
  // The first characters of a line that the diagnostics show.
  static constexpr int kTextKept = 60;

  // source stays owned by the caller and must outlive the lines.
  explicit ScriptLines(ByteStream& source) : source_(&source) {}
  ScriptLines(const ScriptLines&) = delete;
  ScriptLines& operator=(const ScriptLines&) = delete;

  int Read(std::uint8_t* bytes, int size) override;
  int Write(const std::uint8_t* bytes, int size) override { return source_->Write(bytes, size); }
  bool IsConsoleDevice() const override { return source_->IsConsoleDevice(); }

  struct Line {
    long number = 0;  // 1 for the first line; 0 while nothing of the script has been taken
    FixedString<kTextKept> text;  // its first characters, without the line end
    bool cut = false;             // the line holds more than text
  };
  // The line of the last byte the reader has taken, when unread of the bytes handed over by the
  // last Read are still not taken. The bytes of a line end belong to the line they end. Its text
  // is the line as far as the script's stream has given it (nothing more is read for it).
  Line LastTaken(int unread) const;

 private:
  struct LineText {
    long number = 0;
    FixedString<kTextKept> text;
    bool cut = false;
    bool ended = false;  // its line end has been seen (text takes nothing more)
    void Take(std::uint8_t c);
  };

  ByteStream* source_;
  LineText current_;          // the line of the last bytes handed over
  LineText previous_;         // the line before it
  bool startedLine_ = false;  // the last bytes handed over began current_
  bool lineEnded_ = true;     // the last byte handed over ended its line
  bool lastWasCr_ = false;    // the last byte handed over was a carriage return
  int handedOver_ = 0;        // the size of the last hand-over
  int position_ = 0;
  int filled_ = 0;
  static constexpr int kBufferSize = 1 << 16;
  std::uint8_t buffer_[kBufferSize];
};
