#include "runtime/TextChannel.h"

#include <bit>
#include <cstring>

#include "platform/IoErrorCodes.h"

namespace {

constexpr int kMaxNameLength = 79;

// A file name of at most 79 characters, as a C string, and its length as a C string (up to a
// 0 byte in it).
struct ChannelName {
  explicit ChannelName(std::string_view name) {
    std::size_t n = name.size() < kMaxNameLength ? name.size() : kMaxNameLength;
    std::memcpy(chars, name.data(), n);
    chars[n] = '\0';
    while (chars[length] != '\0') ++length;
  }
  std::string_view View() const { return {chars, length}; }
  char chars[kMaxNameLength + 1];
  std::size_t length = 0;
};

// The bytes that stop TakeOrdinary: a carriage return, a line feed, the end of input.
bool IsLineByte(std::uint8_t c) {
  return c == kCarriageReturn || c == kLineFeed || c == kEndOfInput;
}

// Eight bytes at a time: a mark in the top bit of each byte that is one of those, and perhaps
// of bytes after the first such byte, never before it (a borrow runs towards later bytes only).
constexpr int kWordBytes = 8;
constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;

std::uint64_t WordAt(const std::uint8_t* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The top bit of each byte of word that is 0 (and perhaps of bytes after the first).
constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
  return (word - kEveryByte) & ~word & (kEveryByte << 7);
}

std::uint64_t LineByteMarks(std::uint64_t word) {
  return ZeroBytes(word ^ (kEveryByte * kCarriageReturn)) |
         ZeroBytes(word ^ (kEveryByte * kLineFeed)) | ZeroBytes(word ^ (kEveryByte * kEndOfInput));
}

// The number of bytes before the first line byte of eight that hold one: the lowest mark where
// the first byte in memory is the lowest of the word, else by looking at them one by one.
int OrdinaryBytesBefore(const std::uint8_t* bytes, std::uint64_t marks) {
  if constexpr (std::endian::native == std::endian::little) {
    return std::countr_zero(marks) / 8;
  } else {
    int n = 0;
    while (!IsLineByte(bytes[n])) ++n;
    return n;
  }
}

}  // namespace

void TextChannel::Reset(ChannelMode mode, ByteStream* stream) {
  mode_ = mode;
  stream_ = stream;
  console_ = kConsoleUnknown;
  atPhysicalEnd_ = false;
  endCharacterRead_ = false;
  streamFailed_ = false;
  atLineStart_ = true;
  lastWasCr_ = false;
  lineFeedAsCr_ = false;
  position_ = 0;
  filled_ = 0;
}

void TextChannel::Bind(ByteStream* stream, ChannelMode mode) {
  Reset(mode, stream);
}

void TextChannel::Open(FileSystem& files, std::string_view name, ChannelMode mode) {
  if (status_->Failed()) return;
  if (files_ != nullptr) {  // a channel opened again without a close lets its file go first
    files_->Close(stream_);
    files_ = nullptr;
    Reset(ChannelMode::kClosed, nullptr);
  }
  ByteStream* stream = nullptr;
  const ChannelName fileName(name);
  status_->fileName.AssignApart(fileName.View());  // no string move bound at start-up
  OpenMode how = mode == ChannelMode::kInput ? OpenMode::kRead : OpenMode::kWrite;
  status_->fileMode = how;
  if (int code = files.Open(fileName.chars, how, stream); code != 0) {
    status_->Set(static_cast<std::uint16_t>(code));
    return;
  }
  Reset(mode, stream);
  files_ = &files;
}

void TextChannel::OpenForInput(FileSystem& files, std::string_view name) {
  Open(files, name, ChannelMode::kInput);
}

void TextChannel::OpenForOutput(FileSystem& files, std::string_view name) {
  Open(files, name, ChannelMode::kOutput);
}

void TextChannel::Close() {
  if (status_->Failed()) return;
  if (mode_ == ChannelMode::kClosed) {
    status_->Set(io_code::kNotOpen);
    return;
  }
  if (mode_ == ChannelMode::kOutput) Flush();
  ByteStream* stream = stream_;
  FileSystem* files = files_;
  Reset(ChannelMode::kClosed, nullptr);
  files_ = nullptr;
  if (files != nullptr) {
    if (int code = files->Close(stream); code != 0) status_->Set(static_cast<std::uint16_t>(code));
  }
}

void TextChannel::AskConsoleDevice() const {
  console_ = stream_ != nullptr && stream_->IsConsoleDevice() ? kConsole : kNoConsole;
}

bool TextChannel::Fill() {
  if (atPhysicalEnd_ || mode_ != ChannelMode::kInput) return false;
  int n = stream_->Read(buffer_, kBufferSize);
  if (n == -io_code::kInterrupted) {
    status_->Interrupt();  // the key pressed at the console
    return false;
  }
  if (n < 0) {
    status_->Set(static_cast<std::uint16_t>(-n));
    streamFailed_ = true;
    return false;
  }
  if (n == 0) {
    atPhysicalEnd_ = true;  // a terminal's end of input is not asked for again
    return false;
  }
  position_ = 0;
  filled_ = n;
  return true;
}

char TextChannel::Peek() {
  if (status_->Failed()) return kEndOfInput;
  if (position_ >= filled_ && !Fill()) return kEndOfInput;
  char c = static_cast<char>(buffer_[position_]);
  if (c == kLineFeed && !lastWasCr_) {
    lineFeedAsCr_ = true;  // a lone line feed ends a line as CR LF would
    return kCarriageReturn;
  }
  if (c == kEndOfInput) endCharacterRead_ = true;
  return c;
}

void TextChannel::Take() {
  char c = Peek();
  if (c == kEndOfInput) return;  // the end is never passed
  if (lineFeedAsCr_) {
    lineFeedAsCr_ = false;  // the line feed itself follows as the second half of the line end
    atLineStart_ = false;
  } else {
    ++position_;
    atLineStart_ = c == kLineFeed || c == kCarriageReturn;
  }
  lastWasCr_ = c == kCarriageReturn;
}

int TextChannel::TakeOrdinary(char* out, int capacity) {
  if (status_->Failed() || lineFeedAsCr_ || mode_ != ChannelMode::kInput) return 0;
  const std::uint8_t* const from = buffer_ + position_;
  const int limit = filled_ - position_ < capacity ? filled_ - position_ : capacity;
  int n = 0;
  for (; n + kWordBytes <= limit; n += kWordBytes) {
    if (std::uint64_t marks = LineByteMarks(WordAt(from + n)); marks != 0) {
      n += OrdinaryBytesBefore(from + n, marks);
      break;
    }
  }
  if (n + kWordBytes > limit) {
    while (n < limit && !IsLineByte(from[n])) ++n;
  }
  std::memcpy(out, from, static_cast<std::size_t>(n));
  position_ += n;
  if (n > 0) lastWasCr_ = false;
  return n;
}

void TextChannel::ResumeAfterEnd() {
  if (mode_ != ChannelMode::kInput) return;
  atPhysicalEnd_ = false;
  endCharacterRead_ = false;
  atLineStart_ = true;
  lastWasCr_ = false;
  lineFeedAsCr_ = false;
  position_ = 0;
  filled_ = 0;
}

void TextChannel::FinishLine() {
  if (mode_ != ChannelMode::kInput || status_->Failed()) return;
  if (!lastWasCr_ && !atLineStart_) {
    for (char c = Peek(); c != kEndOfInput && c != kCarriageReturn; c = Peek()) Take();
    Take();  // the carriage return (or the line feed read as one)
  }
  // The line feed of the line end, when it waits in the buffer already.
  if (lastWasCr_ && position_ < filled_ && buffer_[position_] == kLineFeed) {
    ++position_;
    atLineStart_ = true;
    lastWasCr_ = false;
  }
}

bool TextChannel::TakeCrLf() {
  if (status_->Failed() || lineFeedAsCr_ || mode_ != ChannelMode::kInput ||
      filled_ - position_ < 2 || buffer_[position_] != kCarriageReturn ||
      buffer_[position_ + 1] != kLineFeed) {
    return false;
  }
  position_ += 2;
  atLineStart_ = true;
  lastWasCr_ = false;
  return true;
}

int TextChannel::ReadRaw(std::uint8_t* bytes, int size) {
  int done = 0;
  while (done < size && !status_->Failed()) {
    if (position_ >= filled_ && !Fill()) break;
    int n = filled_ - position_ < size - done ? filled_ - position_ : size - done;
    std::memcpy(bytes + done, buffer_ + position_, static_cast<std::size_t>(n));
    position_ += n;
    done += n;
    atLineStart_ = false;
    lastWasCr_ = false;
    lineFeedAsCr_ = false;
  }
  return done;
}

void TextChannel::WriteInParts(std::string_view text) {
  if (status_->Failed()) return;
  if (mode_ != ChannelMode::kOutput) {
    status_->Set(mode_ == ChannelMode::kClosed ? io_code::kNotOpen : 105);
    return;
  }
  while (!text.empty()) {
    if (filled_ == kBufferSize) {
      Flush();
      if (status_->Failed()) return;
    }
    std::size_t room = static_cast<std::size_t>(kBufferSize - filled_);
    std::size_t n = text.size() < room ? text.size() : room;
    std::memcpy(buffer_ + filled_, text.data(), n);
    filled_ += static_cast<int>(n);
    text.remove_prefix(n);
  }
}

void TextChannel::WriteBlanks(int count) {
  static constexpr char kBlanks[] =
      "                                                                ";
  constexpr int kChunk = sizeof kBlanks - 1;
  for (; count > 0; count -= kChunk)
    Write({kBlanks, static_cast<std::size_t>(count < kChunk ? count : kChunk)});
}

void TextChannel::Flush() {
  if (mode_ != ChannelMode::kOutput) return;
  int sent = 0;
  while (sent < filled_) {
    int n = stream_->Write(buffer_ + sent, filled_ - sent);
    if (n == -io_code::kInterrupted) {
      // Nothing written is lost: the last flush of the halt sends the rest.
      filled_ -= sent;
      std::memmove(buffer_, buffer_ + sent, static_cast<std::size_t>(filled_));
      status_->Interrupt();
      return;
    }
    if (n <= 0) {
      // A device that takes no more bytes is full.
      status_->Set(n < 0 ? static_cast<std::uint16_t>(-n) : io_code::kDiskFull);
      streamFailed_ = true;
      break;
    }
    sent += n;  // a short count: the rest is offered again
  }
  filled_ = 0;
}

// ---- output operations ----

void PutChar(TextChannel& channel, char c, int width) {
  PutText(channel, {&c, 1}, width);
}

void PutInteger(TextChannel& channel, std::int32_t value, int width) {
  char digits[12];
  int at = sizeof digits;
  std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  do {
    digits[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[--at] = '-';
  PutText(channel, {digits + at, static_cast<std::size_t>(static_cast<int>(sizeof digits) - at)},
          width);
}

// ---- input operations ----

char GetChar(TextChannel& channel) {
  char c = channel.Peek();
  channel.Take();
  return c;
}

int GetTextInto(TextChannel& channel, char* out, int capacity) {
  int n = 0;
  for (;;) {
    n += channel.TakeOrdinary(out + n, capacity - n);
    // The character after the run: a line end, the end, a line feed read as a character, or
    // the first of the next buffer.
    char c = channel.Peek();
    if (n >= capacity || c == kCarriageReturn || c == kEndOfInput) return n;
    out[n++] = c;
    channel.Take();
  }
}

bool AtLineEnd(TextChannel& channel) {
  const char c = channel.Peek();
  return c == kCarriageReturn || c == kEndOfInput;
}

void SkipLine(TextChannel& channel) {
  if (channel.TakeCrLf()) return;  // the usual line end, at once
  for (char c = channel.Peek(); c != kEndOfInput; c = channel.Peek()) {
    channel.Take();
    if (c == kCarriageReturn) {
      if (channel.Peek() == kLineFeed) channel.Take();
      return;
    }
  }
}

int ReadNumberToken(TextChannel& channel, char* out, int keep) {
  char c = channel.Peek();
  while (static_cast<unsigned char>(c) <= 32 && c != kEndOfInput) {
    channel.Take();
    c = channel.Peek();
  }
  if (c == kEndOfInput) return -1;
  int n = 0;
  while (static_cast<unsigned char>(c) > 32) {
    if (n < keep) out[n++] = c;
    channel.Take();
    c = channel.Peek();
  }
  channel.NoteToken({out, static_cast<std::size_t>(n)});
  return n;
}

bool ParseIntegerToken(std::string_view token, std::int32_t& value) {
  std::size_t at = 0;
  bool negative = false;
  if (at < token.size() && (token[at] == '+' || token[at] == '-')) negative = token[at++] == '-';
  bool hex = at < token.size() && token[at] == '$';
  if (hex) ++at;
  if (at == token.size()) return false;
  std::uint64_t magnitude = 0;
  const std::uint64_t limit = hex ? 0xFFFFFFFFull : 2147483647ull;
  for (; at < token.size(); ++at) {
    char c = token[at];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return false;
    }
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    if (magnitude > limit) return false;
  }
  std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  value = static_cast<std::int32_t>(bits);
  return true;
}

std::int32_t GetInteger(TextChannel& channel) {
  constexpr int kKept = 32;
  char token[kKept];
  int n = ReadNumberToken(channel, token, kKept);
  if (n < 0) return 0;
  std::int32_t value = 0;
  if (!ParseIntegerToken({token, static_cast<std::size_t>(n)}, value)) {
    channel.Status().Set(io_code::kBadNumber);
    return 0;
  }
  return value;
}
