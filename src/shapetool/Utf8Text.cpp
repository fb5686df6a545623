/*
 * Makes arbitrary bytes fit for UTF-8 and XML texts. CharacterLength checks one character at a
 * time, CleanUtf8 walks the text with it, and XmlText escapes what CleanUtf8 returns. Utf8Length
 * does no checking of its own and relies on well-formed input.
 */
#include "shapetool/Utf8Text.h"

#include <cstdint>

namespace {

// The length of the well-formed character at the start of text, or 0.
std::size_t CharacterLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  // The text must not be empty; the loop in CleanUtf8 sees to that.
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  // C0 and C1 could only begin overlong forms, and bytes from F5 up only codes past 0x10FFFF, so
  // they are no lead bytes here.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    code = code << 6 | (byte(i) & 0x3Fu);
  }
  // A code that fits a shorter form is refused, such as E0 80 80 for 0. Two-byte forms need no
  // test, as their lead starts at C2.
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (overlong || surrogate || code > 0x10FFFF) return 0;
  return length;
}

}  // namespace

std::string CleanUtf8(std::string_view text) {
  std::string clean;
  while (!text.empty()) {
    std::size_t length = CharacterLength(text);
    const auto lead = static_cast<std::uint8_t>(text[0]);
    if (length == 0 || lead < 0x20 || lead == 0x7F) {
      clean += '?';
      length = 1;
    } else {
      clean.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return clean;
}

std::string XmlText(std::string_view text) {
  std::string escaped;
  // Going byte by byte is enough: every byte of a multi-byte character is 0x80 or above and cannot
  // equal one of the escaped characters.
  for (char c : CleanUtf8(text)) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    if ((static_cast<std::uint8_t>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}
