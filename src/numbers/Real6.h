#pragma once
// The six-byte real in which every coordinate and multiplier is held, in memory and in shape
// files: byte 0 the exponent E (bias 129, 0 means the value 0), bytes 1 to 5 a 39-bit fraction
// (least significant byte first) with the sign in the top bit of byte 5; 40 significant bits.
//   1 -> 81 00 00 00 00 00     -1 -> 81 00 00 00 00 80     0.1 -> 7D CD CC CC CC 4C

#include <array>
#include <cstdint>
#include <optional>

#include "numbers/Extended.h"

struct Real6 {
  std::array<std::uint8_t, 6> bytes{};
  bool operator==(const Real6&) const = default;
};

// Exact; any E of 0 reads as +0 whatever the other bytes hold.
Extended ToExtended(const Real6& value);

// Rounds to 40 significant bits, half up in magnitude (only the 41st bit decides); a magnitude
// below 2^-128 gives 0. Nothing for a value too large for a Real6: one that rounds to 2^127 or
// more (every magnitude from 2^127 - 2^86 on), an infinity or a NaN.
std::optional<Real6> RoundToReal6(Extended value);
