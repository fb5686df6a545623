#pragma once
// Powers of five as 128-bit mantissas with a binary exponent, for the fast decimal conversions:
// every 5^q from 5^-4995 to 5^4994, exact from 5^0 to 5^55 and bounded within a few units of
// the last bit elsewhere.

#include <cstdint>

#include "numbers/WideNatural.h"

inline constexpr int kLowestPowerOfFive = -4995;
inline constexpr int kHighestPowerOfFive = 4994;

// low x 2^exponent <= 5^q <= (low + error) x 2^exponent, low in [2^127, 2^128); error is 0 only
// when 5^q is exactly low x 2^exponent.
struct PowerOfFiveBounds {
  Natural128 low;
  int exponent = 0;
  std::uint32_t error = 0;
};

// Returns false when q is outside the table.
bool PowerOfFive(int q, PowerOfFiveBounds& bounds);

// The largest power of five that fits 64 bits as 5^27.
inline constexpr int kLargestSmallPowerOfFive = 27;

// 5^k exactly, for k from 0 to 27.
std::uint64_t SmallPowerOfFive(int k);

// Whether 5^k (k from 1 to 27) divides value, and the quotient when it does.
bool DividesByPowerOfFive(std::uint64_t value, int k, std::uint64_t& quotient);
