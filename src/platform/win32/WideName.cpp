/*
 * Converts names one byte per character, so ToWideName can check the length beforehand, while
 * FromWideName checks as it goes.
 */
#include "platform/win32/WideName.h"

#include <cstdint>

#include "platform/CodePage437.h"

bool ToWideName(std::string_view name, wchar_t (&out)[kMaxWideName]) {
  if (name.size() >= static_cast<std::size_t>(kMaxWideName)) return false;
  std::size_t n = 0;
  for (char c : name) {
    out[n++] = static_cast<wchar_t>(Cp437Glyph(static_cast<std::uint8_t>(c)));
  }
  out[n] = L'\0';
  return true;
}

int FromWideName(const wchar_t* name, char* out, int capacity) {
  int n = 0;
  for (const wchar_t* at = name; *at != L'\0'; ++at) {
    // Keeps a byte for the terminator: capacity 4 holds three characters, and a fourth gives -1
    // with out left unterminated.
    if (n + 1 >= capacity) return -1;
    char32_t c = static_cast<char32_t>(*at);
    bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    if (surrogate && c <= 0xDBFF && at[1] >= 0xDC00 && at[1] <= 0xDFFF) ++at;  // one "?" per pair
    out[n++] = static_cast<char>(surrogate ? '?' : Cp437ByteFor(c));
  }
  out[n] = '\0';
  return n;
}
