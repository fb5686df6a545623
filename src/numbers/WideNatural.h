#pragma once
// Natural numbers of two and three 64-bit words: the fixed-width arithmetic of the fast decimal
// conversions. The full 64 x 64-bit product uses the compiler's 128-bit integer where there is
// one and four 32-bit products elsewhere; both give the same bits.

#include <bit>
#include <cstdint>

struct Natural128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

// Least significant word first.
struct Natural192 {
  std::uint64_t words[3] = {0, 0, 0};
  bool operator==(const Natural192&) const = default;
};

constexpr Natural128 MultiplyWide(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
  __extension__ using Wide = unsigned __int128;
  Wide product = static_cast<Wide>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  constexpr std::uint64_t kLowHalf = 0xFFFFFFFFull;
  std::uint64_t aLow = a & kLowHalf, aHigh = a >> 32;
  std::uint64_t bLow = b & kLowHalf, bHigh = b >> 32;
  std::uint64_t lowLow = aLow * bLow;
  std::uint64_t lowHigh = aLow * bHigh;
  std::uint64_t highLow = aHigh * bLow;
  std::uint64_t highHigh = aHigh * bHigh;
  std::uint64_t middle = (lowLow >> 32) + (lowHigh & kLowHalf) + (highLow & kLowHalf);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & kLowHalf)};
#endif
}

// a x b, exactly.
constexpr Natural192 MultiplyWide(std::uint64_t a, Natural128 b) {
  Natural128 low = MultiplyWide(a, b.low);
  Natural128 high = MultiplyWide(a, b.high);
  Natural192 product;
  product.words[0] = low.low;
  product.words[1] = low.high + high.low;
  product.words[2] = high.high + (product.words[1] < low.high ? 1 : 0);
  return product;
}

// value + addend; returns false when the sum needs a fourth word.
constexpr bool AddWide(Natural192& value, Natural128 addend) {
  std::uint64_t before = value.words[0];
  value.words[0] += addend.low;
  std::uint64_t carry = value.words[0] < before ? 1 : 0;
  before = value.words[1];
  value.words[1] += addend.high + carry;
  carry = value.words[1] < before || (carry != 0 && value.words[1] == before) ? 1 : 0;
  value.words[2] += carry;
  return !(carry != 0 && value.words[2] == 0);
}

constexpr int BitLength(std::uint64_t value) {
  return 64 - std::countl_zero(value);
}

constexpr int BitLength(const Natural192& value) {
  for (int i = 2; i >= 0; --i) {
    if (value.words[i] != 0) return 64 * i + BitLength(value.words[i]);
  }
  return 0;
}

// value / 2^bits rounded down, for bits from 0 to 191.
constexpr Natural192 ShiftRight(const Natural192& value, int bits) {
  Natural192 result;
  int wordShift = bits / 64;
  int bitShift = bits % 64;
  for (int i = 0; i + wordShift < 3; ++i) {
    std::uint64_t word = value.words[i + wordShift] >> bitShift;
    if (bitShift != 0 && i + wordShift + 1 < 3) {
      word |= value.words[i + wordShift + 1] << (64 - bitShift);
    }
    result.words[i] = word;
  }
  return result;
}

// Whether value is a multiple of 2^bits, for bits from 0 to 192.
constexpr bool LowBitsZero(const Natural192& value, int bits) {
  for (int i = 0; i < 3 && bits > 0; ++i, bits -= 64) {
    std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    if ((value.words[i] & mask) != 0) return false;
  }
  return true;
}
