#pragma once
// File names between the program's bytes and the UTF-16 that Windows keeps them in. The program's
// bytes are code page 437, as on the screen: each byte is the character its glyph shows, so that
// a name typed at the console, written in a text and found in a folder is one and the same name.

#include <string_view>

inline constexpr int kMaxWideName = 4096;  // characters, the terminating zero included

// The UTF-16 form of name, zero-terminated, in out; false when it does not fit.
bool ToWideName(std::string_view name, wchar_t (&out)[kMaxWideName]);

// The program's bytes of the zero-terminated UTF-16 name in out (capacity bytes, terminated);
// a character that code page 437 lacks (or half of a surrogate pair) becomes "?". Returns the
// length, or -1 when the name does not fit.
int FromWideName(const wchar_t* name, char* out, int capacity);
