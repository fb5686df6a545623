#include "platform/AsciiTerminal.h"

std::uint8_t AsciiLookAlike(std::uint8_t byte) {
  switch (byte) {
    case 0xB3:  // single and double vertical lines
    case 0xBA:
      return '|';
    case 0xC4:  // single horizontal line
      return '-';
    case 0xCD:  // double horizontal line
      return '=';
    case 0xFD:  // superscript two
      return '2';
    case 0xFE:  // small square
      return '#';
    default:
      break;
  }
  if (byte >= 0xB0 && byte <= 0xB2) return '#';  // the shades
  if (byte >= 0xDB && byte <= 0xDF) return '#';  // the blocks
  if (byte >= 0xB4 && byte <= 0xDA) return '+';  // corners, tees and crossings
  return byte;
}

int AsciiTerminalStream::Write(const std::uint8_t* bytes, int size) {
  int done = 0;
  while (done < size) {
    const int n = size - done < kChunk ? size - done : kChunk;
    for (int i = 0; i < n; ++i) shown_[i] = AsciiLookAlike(bytes[done + i]);
    const int sent = device_.Write(shown_, n);
    if (sent <= 0) return done > 0 ? done : sent;
    done += sent;
    if (sent < n) break;
  }
  return done;
}
