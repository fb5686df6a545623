// The terminal's UTF-8 on arbitrary bytes. Typed: whatever the sizes the terminal delivers them
// in and the program asks for, the same code page 437 bytes come out, at most one for each byte
// typed (and one for a character left half-typed at the end). Shown: the program's bytes written
// as glyphs read back as the same bytes; a device that takes only part of them is told of
// exactly the bytes whose glyphs went out whole.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/CodePage437.h"
#include "platform/Utf8Terminal.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// A terminal in memory: its reads give the bytes in pieces of the sizes of a cycle, its writes
// take at most room bytes in all.
class MemoryTerminal final : public ByteStream {
 public:
  MemoryTerminal(std::string typed, std::string pieces, std::size_t room = SIZE_MAX)
      : typed_(std::move(typed)), pieces_(std::move(pieces)), room_(room) {}
  int Read(std::uint8_t* bytes, int size) override {
    int piece =
        pieces_.empty() ? size : 1 + static_cast<std::uint8_t>(pieces_[turn_++ % pieces_.size()]);
    std::size_t n = std::min(
        {static_cast<std::size_t>(size), static_cast<std::size_t>(piece), typed_.size() - at_});
    std::copy_n(typed_.begin() + static_cast<std::ptrdiff_t>(at_), n, bytes);
    at_ += n;
    return static_cast<int>(n);
  }
  int Write(const std::uint8_t* bytes, int size) override {
    std::size_t n = std::min(static_cast<std::size_t>(size), room_ - shown.size());
    shown.append(reinterpret_cast<const char*>(bytes), n);
    return static_cast<int>(n);
  }
  std::string shown;

 private:
  std::string typed_;
  std::string pieces_;
  std::size_t room_;
  std::size_t at_ = 0;
  std::size_t turn_ = 0;
};

// Everything the program reads from terminal, asking for sizes of the cycle asks.
std::string ReadAll(MemoryTerminal& terminal, const std::string& asks) {
  Utf8TerminalStream stream(terminal);
  std::string read;
  std::uint8_t buffer[300];
  for (std::size_t turn = 0;; ++turn) {
    int ask = asks.empty() ? 256 : 1 + static_cast<std::uint8_t>(asks[turn % asks.size()]);
    int n = stream.Read(buffer, ask);
    if (n < 0 || n > ask) Fail("a read gave more than asked, or failed");
    if (n == 0) return read;
    read.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
  }
}

std::string Glyphs(const std::string& bytes) {
  std::string utf8;
  for (char c : bytes) {
    std::uint8_t out[3];
    int n = EncodeUtf8(Cp437Glyph(static_cast<std::uint8_t>(c)), out);
    utf8.append(reinterpret_cast<const char*>(out), static_cast<std::size_t>(n));
  }
  return utf8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first bytes choose the piece sizes: up to 4 for the terminal, up to 4 for the program.
  std::size_t head = std::min<std::size_t>(size, 8);
  std::string pieces(reinterpret_cast<const char*>(data), std::min<std::size_t>(head, 4));
  std::string asks(reinterpret_cast<const char*>(data) + pieces.size(), head - pieces.size());
  std::string bytes(reinterpret_cast<const char*>(data) + head, size - head);

  MemoryTerminal whole(bytes, "");
  const std::string once = ReadAll(whole, "");
  MemoryTerminal cut(bytes, pieces);
  if (ReadAll(cut, asks) != once) Fail("the bytes read depend on the sizes of the reads");
  if (once.size() > bytes.size() + 1) Fail("more bytes read than typed");

  // Shown, and typed back.
  MemoryTerminal screen("", "");
  Utf8TerminalStream out(screen);
  if (out.Write(data, static_cast<int>(size)) != static_cast<int>(size)) Fail("a short write");
  const std::string program(reinterpret_cast<const char*>(data), size);
  if (screen.shown != Glyphs(program)) Fail("the glyphs shown are not the bytes' glyphs");
  MemoryTerminal echo(screen.shown, pieces);
  if (ReadAll(echo, asks) != program) Fail("the glyphs shown do not read back as the bytes");

  // A device with room for part of the glyphs only.
  const std::size_t room = size == 0 ? 0 : data[0] * size / 256;
  MemoryTerminal small("", "", room);
  Utf8TerminalStream partly(small);
  int done = partly.Write(data, static_cast<int>(size));
  if (done < 0 || static_cast<std::size_t>(done) > size)
    Fail("a write counted what it was not given");
  const std::size_t wholeGlyphs = Glyphs(program.substr(0, static_cast<std::size_t>(done))).size();
  if (wholeGlyphs > small.shown.size() ||
      (static_cast<std::size_t>(done) < size &&
       Glyphs(program.substr(0, static_cast<std::size_t>(done) + 1)).size() <=
           small.shown.size())) {
    Fail("a short write counted the glyphs that went out wrongly");
  }
  return 0;
}
