#pragma once
// An unsigned 128-bit number as two 64-bit words, with just what the extended arithmetic needs:
// the full product of two 64-bit numbers, sums, differences, shifts and the leading zeros.
// Written in plain C++ for every machine; where the compiler has a 128-bit integer the product
// uses it, and gives the same bits.

#include <bit>
#include <cstdint>

struct Wide128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  friend constexpr bool operator==(Wide128, Wide128) = default;
};

// The full product, from four 32 x 32-bit products.
//   MultiplyPortable(2^63, 6) -> {high 3, low 0}
constexpr Wide128 MultiplyPortable(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFFull;
  const std::uint64_t aLow = a & kLow32, aHigh = a >> 32;
  const std::uint64_t bLow = b & kLow32, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t lowHigh = aLow * bHigh;
  const std::uint64_t highLow = aHigh * bLow;
  const std::uint64_t highHigh = aHigh * bHigh;
  // The middle column: at most 3 x (2^32 - 1), no overflow.
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kLow32) + (highLow & kLow32);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & kLow32)};
}

// The full product: the compiler's 128-bit integer where there is one, else MultiplyPortable.
//   Multiply(2^64 - 1, 2^64 - 1) -> {high 2^64 - 2, low 1}
constexpr Wide128 Multiply(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
  __extension__ using Native = unsigned __int128;
  const Native product = static_cast<Native>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  return MultiplyPortable(a, b);
#endif
}

// a + b modulo 2^128.   Add({0, 2^64 - 1}, {0, 1}) -> {1, 0}
constexpr Wide128 Add(Wide128 a, Wide128 b) {
  const std::uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < a.low ? 1 : 0), low};
}

// a - b modulo 2^128.   Subtract({1, 0}, {0, 1}) -> {0, 2^64 - 1}
constexpr Wide128 Subtract(Wide128 a, Wide128 b) {
  return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
}

// a x 2^count modulo 2^128, for a count from 0 to 127.   ShiftLeft({0, 3}, 64) -> {3, 0}
constexpr Wide128 ShiftLeft(Wide128 a, int count) {
  if (count == 0) return a;
  if (count >= 64) return {a.low << (count - 64), 0};
  return {(a.high << count) | (a.low >> (64 - count)), a.low << count};
}

// floor(a / 2^count) for any count from 0 up; sticky is set when a bit that is not 0 is shifted
// out (and left as it was otherwise).   ShiftRightSticky({0, 5}, 1, sticky) -> {0, 2}, sticky set
constexpr Wide128 ShiftRightSticky(Wide128 a, int count, bool& sticky) {
  if (count == 0) return a;
  if (count >= 128) {
    if (a.high != 0 || a.low != 0) sticky = true;
    return {};
  }
  if (count >= 64) {
    const int inWord = count - 64;
    const std::uint64_t lost = inWord == 0 ? 0 : a.high << (64 - inWord);
    if (a.low != 0 || lost != 0) sticky = true;
    return {0, a.high >> inWord};
  }
  if ((a.low << (64 - count)) != 0) sticky = true;
  return {a.high >> count, (a.low >> count) | (a.high << (64 - count))};
}

// The number of 0 bits above the highest 1 bit; 128 for 0.   CountLeadingZeros({0, 1}) -> 127
constexpr int CountLeadingZeros(Wide128 a) {
  return a.high != 0 ? std::countl_zero(a.high) : 64 + std::countl_zero(a.low);
}
