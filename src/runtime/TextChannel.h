#pragma once
// Buffered, line-oriented text channels and the console text rules.
//
// Input: a line ends at a carriage return (13); a line feed (10) right after it belongs to the
// line end and is read as an ordinary character by a character read. A line feed that does not
// follow a carriage return ends a line exactly as CR LF would. The end of input (the physical end
// or a Ctrl-Z, 26) reads as the character 26, and reading never moves past it.
// Output: line ends are CR LF. A console device gets what a statement wrote at the statement's
// end (CheckIo); files and pipes are written in large blocks.
// While the I/O status is not 0, every operation here does nothing.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/ByteStream.h"
#include "platform/FileSystem.h"
#include "runtime/FixedString.h"
#include "runtime/IoStatus.h"

// n bytes from from to to: up to 16 by two copies of a fixed size that overlap (no call), more
// by memcpy.
inline void CopyBytes(std::uint8_t* to, const char* from, std::size_t n) {
  if (n >= 8 && n <= 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n >= 2 && n < 4) {
    std::memcpy(to, from, 2);
    std::memcpy(to + n - 2, from + n - 2, 2);
  } else if (n == 1) {
    *to = static_cast<std::uint8_t>(*from);
  } else if (n > 16) {
    std::memcpy(to, from, n);
  }
}

enum class ChannelMode : std::uint8_t { kClosed, kInput, kOutput };

inline constexpr char kEndOfInput = 26;
inline constexpr char kCarriageReturn = 13;
inline constexpr char kLineFeed = 10;

class TextChannel {
 public:
  // Every operation records its failures in status, which the channel shares with its run.
  explicit TextChannel(IoStatus& status) : status_(&status) {}
  TextChannel(const TextChannel&) = delete;
  TextChannel& operator=(const TextChannel&) = delete;

  // Binds the channel to a stream it does not own (the standard handles, memory in tests).
  void Bind(ByteStream* stream, ChannelMode mode);
  // Opens the named file of files read-only for input, or creates/truncates it for output. Names
  // are cut to 79 characters. Failures set the I/O status. (Binary data on the standard handles
  // goes through ReadRaw and WriteRaw of the standard channels instead.)
  void OpenForInput(FileSystem& files, std::string_view name);
  void OpenForOutput(FileSystem& files, std::string_view name);
  // Flushes (output) and closes; closing a closed channel is code 103.
  void Close();

  ChannelMode Mode() const { return mode_; }
  IoStatus& Status() const { return *status_; }
  ByteStream* Stream() const { return stream_; }
  // Asked of the stream once for each stream bound (a stream's answer never changes).
  bool IsConsoleDevice() const {
    if (console_ == kConsoleUnknown) AskConsoleDevice();
    return console_ == kConsole;
  }
  // The next line the channel reads answers a prompt of kind (ByteStream::NextLineIs).
  void NextLineIs(LineKind kind) {
    if (stream_ != nullptr) stream_->NextLineIs(kind);
  }
  // The window of the terminal the channel writes to (ByteStream::WindowSize).
  bool WindowSize(int& rows, int& columns) const {
    return stream_ != nullptr && stream_->WindowSize(rows, columns);
  }
  // The stream itself failed (a read or write error, not a bad number): a terminal that fails
  // is no mistake to correct.
  bool StreamFailed() const { return streamFailed_; }
  // The number token read last (its first 32 characters), for the message about a mistake.
  std::string_view LastToken() const { return lastToken_.View(); }
  void NoteToken(std::string_view token) { lastToken_.Assign(token); }
  // Nothing of the current line has been taken yet: the last character taken ended a line.
  bool AtLineStart() const { return atLineStart_; }
  // The end of input has been read: the stream's end (at a terminal: Ctrl-D on an empty line),
  // or a Ctrl-Z (26) among the bytes, which reading never passes.
  bool AtEnd() const { return atPhysicalEnd_ || endCharacterRead_; }
  // At a terminal the end of input is no end for good, and a line given up (the interrupt key)
  // is dropped: what is buffered goes, and the next read asks the stream again.
  void ResumeAfterEnd();
  // At a terminal every answer is a line of its own: passes over what is left of the current
  // line, its line end included, and never reads on into a line not typed yet.
  void FinishLine();
  // Input: the bytes the last read of the stream gave that are not taken yet.
  int Unread() const { return mode_ == ChannelMode::kInput ? filled_ - position_ : 0; }

  // Input, with the line rules above: the next character (26 at the end) and taking it.
  char Peek();
  void Take();
  // Takes, as Peek and Take would one by one, up to capacity characters into out straight from
  // what is buffered, stopping before a carriage return, a line feed, a 26 or the buffer's end;
  // returns the number taken. What it leaves is for Peek to decide.
  int TakeOrdinary(char* out, int capacity);
  // Takes a carriage return and its line feed at once when both are next in the buffer, as
  // Take would one by one; takes nothing and returns false otherwise.
  bool TakeCrLf();
  // Bytes as they stand, without line rules (binary data that follows text, as a shape file
  // read from the standard input). Returns the number read; stops early at the physical end.
  int ReadRaw(std::uint8_t* bytes, int size);

  // Output. A text that fits what is left of the buffer goes there in place.
  void Write(std::string_view text) {
    if (text.size() <= static_cast<std::size_t>(kBufferSize - filled_) && !status_->Failed() &&
        mode_ == ChannelMode::kOutput) {
      CopyBytes(buffer_ + filled_, text.data(), text.size());
      filled_ += static_cast<int>(text.size());
      return;
    }
    WriteInParts(text);
  }
  void WriteRaw(const std::uint8_t* bytes, int size) {
    Write({reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)});
  }
  void WriteBlanks(int count);
  // Sends the buffered output to the stream now.
  void Flush();

 private:
  void Open(FileSystem& files, std::string_view name, ChannelMode mode);
  void AskConsoleDevice() const;
  void WriteInParts(std::string_view text);
  bool Fill();
  void Reset(ChannelMode mode, ByteStream* stream);

  ChannelMode mode_ = ChannelMode::kClosed;
  IoStatus* status_;
  ByteStream* stream_ = nullptr;
  FileSystem* files_ = nullptr;  // the file system of a named file the channel opened
  static constexpr std::int8_t kConsoleUnknown = -1, kNoConsole = 0, kConsole = 1;
  mutable std::int8_t console_ = kConsoleUnknown;
  bool atPhysicalEnd_ = false;
  bool endCharacterRead_ = false;  // a 26 among the bytes was read
  bool streamFailed_ = false;
  bool atLineStart_ = true;
  FixedString<32> lastToken_;
  bool lastWasCr_ = false;     // the character taken last was a carriage return
  bool lineFeedAsCr_ = false;  // a lone line feed waits; a carriage return is read in its place
  int position_ = 0;
  int filled_ = 0;
  static constexpr int kBufferSize = 1 << 16;
  std::uint8_t buffer_[kBufferSize];
};

// Output operations: the value right-aligned in a field of width (never cut).
void PutInteger(TextChannel& channel, std::int32_t value, int width = 0);
inline void PutText(TextChannel& channel, std::string_view text, int width = 0) {
  if (width > static_cast<int>(text.size())) {
    channel.WriteBlanks(width - static_cast<int>(text.size()));
  }
  channel.Write(text);
}
void PutChar(TextChannel& channel, char c, int width = 0);
inline void PutLineEnd(TextChannel& channel) {
  channel.Write("\r\n");
}

// Input operations.
char GetChar(TextChannel& channel);
// Takes up to capacity characters before the next carriage return or the end of input into
// out (which has room for capacity); returns the number taken. The rest of the line stays.
int GetTextInto(TextChannel& channel, char* out, int capacity);
// The next character ends the line or the input (a carriage return, a lone line feed, a 26).
bool AtLineEnd(TextChannel& channel);
// The text read is marked cut (FixedString::WasCut) when characters of its line are left.
template <std::size_t Capacity>
void GetText(TextChannel& channel, FixedString<Capacity>& text) {
  char chars[Capacity];
  int n = GetTextInto(channel, chars, static_cast<int>(Capacity));
  text.Assign(std::string_view(chars, static_cast<std::size_t>(n)));
  if (n == static_cast<int>(Capacity) && !AtLineEnd(channel)) text.MarkCut();
}
// A decimal or $-hexadecimal integer token; the end of input gives 0; a bad token sets the I/O
// status to 106 and gives 0. The caller keeps the low 16 bits where it stores into a 16-bit count.
std::int32_t GetInteger(TextChannel& channel);
void SkipLine(TextChannel& channel);

// The number token of the integer and real readers: control characters and blanks (codes up to
// 32) are passed over, line ends included; then the run of characters above 32 is taken, its
// first keep characters into out, the rest consumed and ignored. Returns the kept length, or -1
// when the end of input came before any token.
int ReadNumberToken(TextChannel& channel, char* out, int keep);

// Converts an integer token: optional sign, then decimal digits (magnitude at most 2147483647)
// or "$" and up to 32 bits of hexadecimal digits. Returns false for anything else.
bool ParseIntegerToken(std::string_view token, std::int32_t& value);

// Low 16 bits of a 32-bit value, read as a signed number (how counts take a typed integer).
inline std::int16_t LowWord(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}
