#include "platform/Utf8Terminal.h"

#include "platform/CodePage437.h"

namespace {

constexpr std::uint8_t kNoSuchByte = '?';

bool IsContinuation(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

int EncodeUtf8(char32_t c, std::uint8_t out[3]) {
  if (c < 0x80) {
    out[0] = static_cast<std::uint8_t>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<std::uint8_t>(0xC0 | (c >> 6));
    out[1] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
    return 2;
  }
  out[0] = static_cast<std::uint8_t>(0xE0 | (c >> 12));
  out[1] = static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F));
  out[2] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
  return 3;
}

// ---- Utf8Decoder ----

void Utf8Decoder::Start(std::uint32_t bits, int continuations) {
  code_ = bits;
  needed_ = continuations;
  length_ = continuations + 1;
}

std::uint8_t Utf8Decoder::Complete() const {
  // The smallest character each length may carry: a longer form than needed is not accepted.
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code_ < kSmallest[length_] || code_ > 0x10FFFF) return kNoSuchByte;
  return Cp437ByteFor(static_cast<char32_t>(code_));
}

int Utf8Decoder::Take(std::uint8_t byte, std::uint8_t out[2]) {
  int n = 0;
  if (needed_ > 0) {
    if (IsContinuation(byte)) {
      code_ = (code_ << 6) | (byte & 0x3Fu);
      if (--needed_ == 0) out[n++] = Complete();
      return n;
    }
    needed_ = 0;
    out[n++] = kNoSuchByte;  // the character broke off; the byte starts afresh
  }
  if (byte < 0x80) {
    out[n++] = byte;
  } else if ((byte & 0xE0) == 0xC0) {
    Start(byte & 0x1Fu, 1);
  } else if ((byte & 0xF0) == 0xE0) {
    Start(byte & 0x0Fu, 2);
  } else if ((byte & 0xF8) == 0xF0) {
    Start(byte & 0x07u, 3);
  } else {
    out[n++] = kNoSuchByte;  // a stray continuation byte, or no UTF-8 at all
  }
  return n;
}

int Utf8Decoder::Finish(std::uint8_t out[1]) {
  if (needed_ == 0) return 0;
  needed_ = 0;
  out[0] = kNoSuchByte;
  return 1;
}

// ---- Utf8TerminalStream ----

int Utf8TerminalStream::Read(std::uint8_t* bytes, int size) {
  if (size <= 0) return 0;
  int n = 0;
  if (carried_ >= 0) {
    bytes[n++] = static_cast<std::uint8_t>(carried_);
    carried_ = -1;
  }
  // A read that ends inside a character gives nothing yet; the terminal is asked again.
  while (n == 0) {
    int got = device_.Read(raw_, size < kChunk ? size : kChunk);
    if (got < 0) return got;
    if (got == 0) return decoder_.Finish(bytes);
    for (int i = 0; i < got; ++i) {
      std::uint8_t decoded[2];
      int k = decoder_.Take(raw_[i], decoded);
      for (int j = 0; j < k; ++j) {
        // got <= size bytes decode into at most size + 1: one byte may have to wait.
        if (n < size) {
          bytes[n++] = decoded[j];
        } else {
          carried_ = decoded[j];
        }
      }
    }
  }
  return n;
}

int Utf8TerminalStream::Encode(const std::uint8_t* bytes, int size) {
  int length = 0;
  for (int i = 0; i < size; ++i) length += EncodeUtf8(Cp437Glyph(bytes[i]), encoded_ + length);
  return length;
}

int Utf8TerminalStream::Write(const std::uint8_t* bytes, int size) {
  int done = 0;
  while (done < size) {
    int chunk = size - done < kChunk ? size - done : kChunk;
    int length = Encode(bytes + done, chunk);
    int sent = device_.Write(encoded_, length);
    if (sent < 0) return done > 0 ? done : sent;  // the glyphs sent so far count
    if (sent < length) {
      // A short write: count the program's bytes whose glyphs went out whole.
      std::uint8_t scratch[kMaxGlyphBytes];
      for (int taken = 0;; ++done) {
        taken += EncodeUtf8(Cp437Glyph(bytes[done]), scratch);
        if (taken > sent) return done;
      }
    }
    done += chunk;
  }
  return done;
}
