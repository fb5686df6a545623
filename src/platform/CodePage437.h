#pragma once
// Code page 437, the character set of every screen text, and the Unicode characters its upper
// half (bytes 128 to 255) shows. ASCII, the control bytes included, is the same in both.

#include <cstdint>

// The character shown for byte: itself below 128, its code page 437 glyph from 128 on.
char32_t Cp437Glyph(std::uint8_t byte);

// The byte that shows character c: c itself below 128, else the code page 437 byte of that
// glyph, or '?' when code page 437 has none.
std::uint8_t Cp437ByteFor(char32_t c);
