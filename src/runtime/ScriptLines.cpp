#include "runtime/ScriptLines.h"

#include <cstring>

namespace {

constexpr std::uint8_t kCr = 13;
constexpr std::uint8_t kLf = 10;

bool EndsLine(std::uint8_t c) {
  return c == kCr || c == kLf;
}

}  // namespace

void ScriptLines::LineText::Take(std::uint8_t c) {
  if (EndsLine(c)) {
    ended = true;
  } else if (!ended) {
    if (text.Length() < kTextKept) {
      text.Append(static_cast<char>(c));
    } else {
      cut = true;
    }
  }
}

int ScriptLines::Read(std::uint8_t* bytes, int size) {
  if (size <= 0) return 0;
  if (position_ >= filled_) {
    int n = source_->Read(buffer_, kBufferSize);
    if (n <= 0) return n;  // the end, a failure or the interrupt key, as the script gave it
    position_ = 0;
    filled_ = n;
  }
  const std::uint8_t* from = buffer_ + position_;
  int available = filled_ - position_ < size ? filled_ - position_ : size;
  // The line feed of a CR LF whose CR came last time ends that line, as does a line cut short.
  const bool continues = !lineEnded_ || (lastWasCr_ && from[0] == kLf);
  int content = 0;  // the bytes before the line end
  while (content < available && !EndsLine(from[content])) ++content;
  int n = content;
  if (n < available) {
    n += from[n] == kCr && n + 1 < available && from[n + 1] == kLf ? 2 : 1;
  }
  if (!continues) {
    previous_ = current_;
    current_ = LineText{};
    current_.number = previous_.number + 1;
  }
  startedLine_ = !continues;
  if (!current_.ended) {
    int room = kTextKept - current_.text.Length();
    current_.text.Append({reinterpret_cast<const char*>(from),
                          static_cast<std::size_t>(content < room ? content : room)});
    if (content > room) current_.cut = true;
    if (content < n) current_.ended = true;
  }
  lineEnded_ = EndsLine(from[n - 1]);
  lastWasCr_ = from[n - 1] == kCr;
  handedOver_ = n;
  std::memcpy(bytes, from, static_cast<std::size_t>(n));
  position_ += n;
  return n;
}

ScriptLines::Line ScriptLines::LastTaken(int unread) const {
  // Nothing of the last hand-over taken yet: the last byte taken is the one before it.
  const bool inLast = handedOver_ - unread > 0 || !startedLine_;
  LineText line = inLast ? current_ : previous_;
  // The rest of the current line, where the script's stream has given it already.
  for (int i = position_; inLast && i < filled_ && !line.ended; ++i) line.Take(buffer_[i]);
  return Line{line.number, line.text, line.cut};
}
