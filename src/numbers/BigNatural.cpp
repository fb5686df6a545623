/*
 * Arithmetic on natural numbers held as 32-bit words, ending in a scaled division whose result can
 * be rounded to 64 bits. The in-place operations build and scale the operands, the division works
 * on copies by shifting, comparing and subtracting, and the rounding needs only its quotient and
 * half comparison. Throughout, the top valid word is not 0 and zero has no words, which comparison
 * and bit length rely on.
 */
#include "numbers/BigNatural.h"

#include <cassert>
#include <cstring>

namespace {
constexpr int kWordBits = 32;
constexpr std::uint32_t kFivePow13 = 1220703125;  // the largest power of 5 in 32 bits
}  // namespace

BigNatural::BigNatural(std::uint64_t value) {
  words_[0] = static_cast<std::uint32_t>(value);
  words_[1] = static_cast<std::uint32_t>(value >> kWordBits);
  used_ = 2;
  Trim();
}

// Words from used_ on are never initialised, so only the valid ones are copied.
BigNatural& BigNatural::operator=(const BigNatural& other) {
  used_ = other.used_;
  std::memcpy(words_, other.words_, sizeof(std::uint32_t) * static_cast<std::size_t>(used_));
  return *this;
}

void BigNatural::Trim() {
  while (used_ > 0 && words_[used_ - 1] == 0) --used_;
}

int BigNatural::BitLength() const {
  if (used_ == 0) return 0;
  int bits = (used_ - 1) * kWordBits;
  for (std::uint32_t top = words_[used_ - 1]; top != 0; top >>= 1) ++bits;
  return bits;
}

// The largest product plus carry still fits 64 bits. A factor other than 0 cannot leave a zero top
// word, so no Trim is needed.
void BigNatural::MultiplySmall(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (int i = 0; i < used_; ++i) {
    std::uint64_t product = static_cast<std::uint64_t>(words_[i]) * factor + carry;
    words_[i] = static_cast<std::uint32_t>(product);
    carry = product >> kWordBits;
  }
  if (carry != 0) {
    assert(used_ < kWords);
    words_[used_++] = static_cast<std::uint32_t>(carry);
  }
}

void BigNatural::AddSmall(std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (int i = 0; i < used_ && carry != 0; ++i) {
    std::uint64_t sum = static_cast<std::uint64_t>(words_[i]) + carry;
    words_[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> kWordBits;
  }
  if (carry != 0) {
    assert(used_ < kWords);
    words_[used_++] = static_cast<std::uint32_t>(carry);
  }
}

// Exponent 30 multiplies twice by 5^13, then once by 5^4 = 625.
void BigNatural::MultiplyByPowerOf5(int exponent) {
  for (; exponent >= 13; exponent -= 13) MultiplySmall(kFivePow13);
  std::uint32_t rest = 1;
  for (; exponent > 0; --exponent) rest *= 5;
  MultiplySmall(rest);
}

void BigNatural::ShiftLeft(int bits) {
  if (used_ == 0 || bits == 0) return;
  int wordShift = bits / kWordBits;
  int bitShift = bits % kWordBits;
  int newUsed = used_ + wordShift + 1;
  assert(newUsed <= kWords);
  // The loop ORs into this word first. Going from the top word down, it reads each word before
  // overwriting it.
  words_[newUsed - 1] = 0;
  for (int i = used_ - 1; i >= 0; --i) {
    std::uint64_t wide = static_cast<std::uint64_t>(words_[i]) << bitShift;
    words_[i + wordShift + 1] |= static_cast<std::uint32_t>(wide >> kWordBits);
    words_[i + wordShift] = static_cast<std::uint32_t>(wide);
  }
  for (int i = 0; i < wordShift; ++i) words_[i] = 0;
  used_ = newUsed;
  Trim();
}

void BigNatural::Subtract(const BigNatural& smaller) {
  assert(Compare(*this, smaller) >= 0);
  std::int64_t borrow = 0;
  for (int i = 0; i < used_; ++i) {
    std::int64_t difference =
        static_cast<std::int64_t>(words_[i]) - borrow -
        (i < smaller.used_ ? static_cast<std::int64_t>(smaller.words_[i]) : 0);
    borrow = difference < 0 ? 1 : 0;
    // A negative difference gets 2^32 back: 0 - 1 stores 0xFFFFFFFF and borrows 1 from the next
    // word.
    words_[i] = static_cast<std::uint32_t>(difference + (borrow << kWordBits));
  }
  Trim();
}

int Compare(const BigNatural& a, const BigNatural& b) {
  if (a.used_ != b.used_) return a.used_ < b.used_ ? -1 : 1;
  for (int i = a.used_ - 1; i >= 0; --i) {
    if (a.words_[i] != b.words_[i]) return a.words_[i] < b.words_[i] ? -1 : 1;
  }
  return 0;
}

ScaledQuotient DivideScaled(const BigNatural& numerator, const BigNatural& denominator, int shift) {
  BigNatural remainder = numerator;
  BigNatural divisor = denominator;
  if (shift >= 0) {
    remainder.ShiftLeft(shift);
  } else {
    divisor.ShiftLeft(-shift);
  }
  ScaledQuotient result{false, 0, 0};
  BigNatural step = divisor;
  step.ShiftLeft(64);
  // A quotient of 2^64 or more ends here, as does a zero denominator. Past this test the remainder
  // stays below divisor x 2^(bit + 1), so one subtraction per bit is enough.
  if (Compare(step, remainder) <= 0) return result;
  // Long division one quotient bit at a time: the quotient has at most 64 bits.
  for (int bit = 63; bit >= 0; --bit) {
    step = divisor;
    step.ShiftLeft(bit);
    if (Compare(step, remainder) <= 0) {
      remainder.Subtract(step);
      result.quotient |= std::uint64_t{1} << bit;
    }
  }
  // Doubling the remainder avoids halving the divisor: 14 / 4 gives 3, remainder 2, and 4 against
  // 4 is a tie.
  remainder.ShiftLeft(1);
  result.fits = true;
  result.halfCompare = Compare(remainder, divisor);
  return result;
}

// Check fits first: it is not looked at here, and a quotient that did not fit reads as 0.
RoundedQuotient RoundHalfEven(const ScaledQuotient& q) {
  bool up = q.halfCompare > 0 || (q.halfCompare == 0 && (q.quotient & 1) != 0);
  if (!up) return {q.quotient, false};
  return {q.quotient + 1, q.quotient == ~std::uint64_t{0}};
}
