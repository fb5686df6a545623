#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "numbers/PowersOfFive.h"

// Every bound of the power table checked exactly: low x 2^exponent <= 5^q <= (low + error) x
// 2^exponent for every q of the table, and the mantissas within [2^127, 2^128).

namespace {

// A natural number on 32-bit words, least significant first: just what the checks need.
class Natural {
 public:
  explicit Natural(std::uint64_t value)
      : words_{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)} {}
  // value + addend, as a natural number (no wrap at 2^128).
  Natural(Natural128 value, std::uint32_t addend) : Natural(0) {
    words_ = {static_cast<std::uint32_t>(value.low), static_cast<std::uint32_t>(value.low >> 32),
              static_cast<std::uint32_t>(value.high), static_cast<std::uint32_t>(value.high >> 32)};
    Add(Natural(addend), 0);
  }

  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& w : words_) {
      std::uint64_t product = std::uint64_t{w} * factor + carry;
      w = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
  }
  // this + other x 2^(32 x wordShift)
  void Add(const Natural& other, std::size_t wordShift) {
    if (words_.size() < other.words_.size() + wordShift) {
      words_.resize(other.words_.size() + wordShift, 0);
    }
    std::uint64_t carry = 0;
    for (std::size_t i = wordShift; i < words_.size(); ++i) {
      std::size_t j = i - wordShift;
      if (j >= other.words_.size() && carry == 0) break;
      std::uint64_t sum =
          std::uint64_t{words_[i]} + carry + (j < other.words_.size() ? other.words_[j] : 0);
      words_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
  }
  // this x the 128-bit value
  Natural Times(Natural128 value, std::uint32_t addend) const {
    Natural wide(value, addend);
    Natural product(0);
    for (std::size_t i = 0; i < wide.words_.size(); ++i) {
      Natural part = *this;
      part.Multiply(wide.words_[i]);
      product.Add(part, i);
    }
    return product;
  }
  void ShiftLeft(int bits) {
    for (; bits >= 32; bits -= 32) words_.insert(words_.begin(), 0);
    if (bits > 0) Multiply(std::uint32_t{1} << bits);
  }
  friend int Compare(Natural a, Natural b) {
    a.Trim();
    b.Trim();
    if (a.words_.size() != b.words_.size()) return a.words_.size() < b.words_.size() ? -1 : 1;
    for (std::size_t i = a.words_.size(); i-- > 0;) {
      if (a.words_[i] != b.words_[i]) return a.words_[i] < b.words_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  void Trim() {
    while (!words_.empty() && words_.back() == 0) words_.pop_back();
  }
  std::vector<std::uint32_t> words_;
};

// For q >= 0: mantissa x 2^exponent compared with 5^q.
int CompareWithPower(const Natural& power, Natural128 mantissa, std::uint32_t addend,
                     int exponent) {
  Natural side(mantissa, addend);
  Natural other = power;
  if (exponent >= 0) {
    side.ShiftLeft(exponent);
  } else {
    other.ShiftLeft(-exponent);
  }
  return Compare(side, other);
}

// For q < 0, with inverse = 5^-q: mantissa x 2^exponent compared with 1 / inverse, that is
// mantissa x inverse compared with 2^-exponent.
int CompareWithInverse(const Natural& inverse, Natural128 mantissa, std::uint32_t addend,
                       int exponent) {
  Natural one(1);
  one.ShiftLeft(-exponent);
  return Compare(inverse.Times(mantissa, addend), one);
}

bool Normalised(Natural128 mantissa) {
  return (mantissa.high >> 63) == 1;
}

TEST(PowersOfFive, EveryBoundHoldsOnBothSidesOfZero) {
  Natural power(1);  // 5^q, then 5^-q
  for (int q = 0; q <= kHighestPowerOfFive; ++q) {
    PowerOfFiveBounds b;
    ASSERT_TRUE(PowerOfFive(q, b)) << q;
    ASSERT_TRUE(Normalised(b.low)) << q;
    ASSERT_LE(CompareWithPower(power, b.low, 0, b.exponent), 0) << q;
    ASSERT_GE(CompareWithPower(power, b.low, b.error, b.exponent), 0) << q;
    if (b.error == 0) {
      ASSERT_EQ(CompareWithPower(power, b.low, 0, b.exponent), 0) << q;
    }
    power.Multiply(5);
  }
  power = Natural(5);
  for (int q = -1; q >= kLowestPowerOfFive; --q) {
    PowerOfFiveBounds b;
    ASSERT_TRUE(PowerOfFive(q, b)) << q;
    ASSERT_TRUE(Normalised(b.low)) << q;
    ASSERT_GT(b.error, 0u) << "no negative power of five is a binary fraction: " << q;
    ASSERT_LE(CompareWithInverse(power, b.low, 0, b.exponent), 0) << q;
    ASSERT_GE(CompareWithInverse(power, b.low, b.error, b.exponent), 0) << q;
    power.Multiply(5);
  }
}

TEST(PowersOfFive, OutsideTheTableThereIsNoBound) {
  PowerOfFiveBounds b;
  EXPECT_FALSE(PowerOfFive(kLowestPowerOfFive - 1, b));
  EXPECT_FALSE(PowerOfFive(kHighestPowerOfFive + 1, b));
}

// 5^55 is the largest power of five within 128 bits.
TEST(PowersOfFive, ExactFromTheZerothToTheFiftyFifthPower) {
  for (int q = 0; q <= 55; ++q) {
    PowerOfFiveBounds b;
    ASSERT_TRUE(PowerOfFive(q, b));
    EXPECT_EQ(b.error, 0u) << q;
  }
  PowerOfFiveBounds b;
  ASSERT_TRUE(PowerOfFive(56, b));
  EXPECT_GT(b.error, 0u);
}

}  // namespace
