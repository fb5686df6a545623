#pragma once
// Natural numbers of up to 13312 bits on a fixed array: just the arithmetic that the exact
// conversions between decimal text and the extended format need. The largest numbers met there
// are about 10^4933 scaled by a power of two, some 12500 bits.

#include <cstdint>

class BigNatural {
 public:
  static constexpr int kWords = 416;

  BigNatural() = default;
  explicit BigNatural(std::uint64_t value);
  BigNatural(const BigNatural& other) { *this = other; }
  BigNatural& operator=(const BigNatural& other);

  bool IsZero() const { return used_ == 0; }
  int BitLength() const;

  void MultiplySmall(std::uint32_t factor);
  void AddSmall(std::uint32_t addend);
  void MultiplyByPowerOf5(int exponent);
  void ShiftLeft(int bits);
  // this -= smaller; smaller must not exceed this.
  void Subtract(const BigNatural& smaller);

  // -1, 0 or 1 as a is below, equal to or above b.
  friend int Compare(const BigNatural& a, const BigNatural& b);

 private:
  void Trim();

  std::uint32_t words_[kWords];  // least significant first; only the first used_ are valid
  int used_ = 0;
};

// floor(numerator * 2^shift / denominator) and how twice the remainder compares with the
// denominator (-1 below, 0 exactly half, 1 above); a negative shift scales the denominator.
// fits is false when the quotient would be 2^64 or more.
struct ScaledQuotient {
  bool fits;
  std::uint64_t quotient;
  int halfCompare;
};
ScaledQuotient DivideScaled(const BigNatural& numerator, const BigNatural& denominator, int shift);

// The quotient rounded to the nearest integer, a tie to the even one. When the rounding reaches
// 2^64, value wraps to 0 and carry is set.
struct RoundedQuotient {
  std::uint64_t value;
  bool carry;
};
RoundedQuotient RoundHalfEven(const ScaledQuotient& q);
