#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "numbers/DecimalConversion.h"
#include "numbers/ExactConversion.h"
#include "numbers/WideNatural.h"

// The fast conversions against the exact big-number ones on seeded random values, and against
// cases whose answer is known by construction: ties in the 19th digit and the decimal texts of
// the midpoints between two extended values, just below, at and just above them.

namespace {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

std::string Text(const DecimalDigits& d) {
  return std::string(d.digits, kSignificantDigits) + "E" + std::to_string(d.exponent);
}

std::string Text(const BinaryNumber& b) {
  return std::to_string(b.mantissa) + "x2^" + std::to_string(b.exponent);
}

// Digits as characters, for the messages.
std::string Text(const std::vector<std::uint8_t>& digits, int exponent) {
  std::string text;
  for (std::uint8_t d : digits) text += static_cast<char>('0' + d);
  return text + "E" + std::to_string(exponent);
}

// A natural number in base 10^9, just enough to write out exact decimal expansions.
class DecimalNatural {
 public:
  explicit DecimalNatural(std::uint64_t value) {
    for (; value != 0; value /= kBase) chunks_.push_back(static_cast<std::uint32_t>(value % kBase));
  }
  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& chunk : chunks_) {
      std::uint64_t product = std::uint64_t{chunk} * factor + carry;
      chunk = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase) chunks_.push_back(static_cast<std::uint32_t>(carry % kBase));
  }
  void Add(std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; carry != 0; ++i) {
      if (i == chunks_.size()) chunks_.push_back(0);
      std::uint64_t sum = chunks_[i] + carry;
      chunks_[i] = static_cast<std::uint32_t>(sum % kBase);
      carry = sum / kBase;
    }
  }
  std::vector<std::uint8_t> Digits() const {
    std::vector<std::uint8_t> digits;
    for (std::size_t i = chunks_.size(); i-- > 0;) {
      std::uint32_t chunk = chunks_[i];
      for (std::uint32_t unit = kBase / 10; unit != 0; unit /= 10) {
        std::uint8_t digit = static_cast<std::uint8_t>(chunk / unit % 10);
        if (!digits.empty() || digit != 0) digits.push_back(digit);
      }
    }
    return digits;
  }

 private:
  static constexpr std::uint32_t kBase = 1000000000;
  std::vector<std::uint32_t> chunks_;  // least significant first
};

// The exact decimal digits and exponent of (2m + 1) x 2^power, trailing zeros taken into the
// exponent as the digit reader does.
void ExactMidpoint(std::uint64_t m, int power, std::vector<std::uint8_t>& digits, int& exponent) {
  DecimalNatural n(m);
  n.Multiply(2);
  n.Add(1);
  for (int i = 0; i < power; ++i) n.Multiply(2);
  for (int i = 0; i < -power; ++i) n.Multiply(5);  // x 2^-k = x 5^k x 10^-k
  digits = n.Digits();
  exponent = power < 0 ? power : 0;
  while (digits.back() == 0) {
    digits.pop_back();
    ++exponent;
  }
}

std::vector<std::uint8_t> DigitsOf(std::uint64_t value) {
  std::vector<std::uint8_t> digits;
  for (char c : std::to_string(value)) digits.push_back(static_cast<std::uint8_t>(c - '0'));
  return digits;
}

// The counts of random cases, multiplied by VORDIX_CONVERSION_RUNS (1 when unset) for a long run.
int Runs(int count) {
  const char* factor = std::getenv("VORDIX_CONVERSION_RUNS");
  return factor != nullptr && std::atoi(factor) > 0 ? count * std::atoi(factor) : count;
}

class Samples {
 public:
  explicit Samples(std::uint64_t seed) : random_(seed) {}
  std::uint64_t Bits() { return random_(); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  std::mt19937_64 random_;
};

// ---- binary to decimal ----

void ExpectDigitsAsExact(BinaryNumber value) {
  DecimalDigits fast = BinaryToDecimal(value);
  DecimalDigits exact = ExactBinaryToDecimal(value);
  ASSERT_EQ(Text(fast), Text(exact)) << Text(value);
}

TEST(BinaryToDecimal, RandomValuesAsTheExactConversion) {
  Samples s(15);
  for (int i = 0; i < Runs(3000); ++i) {
    std::uint64_t m = s.Bits() | kTopBit;
    // Mostly the exponents met in practice, some across the whole range.
    int e = i % 4 == 0 ? s.Between(kLowestBinaryExponent, kHighestBinaryExponent)
                       : s.Between(-260, 200);
    ExpectDigitsAsExact({m, e});
    ExpectDigitsAsExact({m & ~std::uint64_t{0xFFFFFF}, e});  // as a six-byte real holds it
  }
}

TEST(BinaryToDecimal, RangeEdgesAsTheExactConversion) {
  Samples s(16);
  for (int i = 0; i < Runs(200); ++i) {
    ExpectDigitsAsExact({s.Bits() >> s.Between(1, 63) | 1, kLowestBinaryExponent});  // subnormal
    ExpectDigitsAsExact({s.Bits() | kTopBit, kHighestBinaryExponent - s.Between(0, 3)});
    ExpectDigitsAsExact({s.Bits() | kTopBit, kLowestBinaryExponent + s.Between(0, 3)});
  }
  ExpectDigitsAsExact({~std::uint64_t{0}, kHighestBinaryExponent});
  ExpectDigitsAsExact({1, kLowestBinaryExponent});
}

// Powers of ten and the values next to them, where the decade changes.
TEST(BinaryToDecimal, AroundPowersOfTenAsTheExactConversion) {
  std::uint64_t power = 1;
  for (int k = 0; k <= 19; ++k, power *= 10) {
    int shift = static_cast<int>(std::bit_width(power));
    std::uint64_t m = power << (64 - shift);
    for (std::uint64_t near : {m - 1, m, m + 1, m - 2048, m + 2048}) {
      ExpectDigitsAsExact({near, shift - 64});
      ExpectDigitsAsExact({near, shift - 64 - 200});
      ExpectDigitsAsExact({near, shift - 64 + 200});
    }
    if (k == 19) break;
  }
}

// j x 2^-(a + 1) with j odd lies exactly halfway between two 18-digit strings when it has
// 18 digits before the decimal exponent 17 - a: the even one is kept.
TEST(BinaryToDecimal, TiesInThe19thDigitKeepTheEvenString) {
  Samples s(17);
  for (int a = 0; a <= 25; ++a) {
    std::uint64_t fivePower = 1;
    for (int i = 0; i < a; ++i) fivePower *= 5;
    std::uint64_t lowest = 200000000000000000ull / fivePower + 1;
    std::uint64_t highest = 2000000000000000000ull / fivePower - 1;
    for (int i = 0; i < Runs(20); ++i) {
      std::uint64_t j = (lowest + s.Bits() % (highest - lowest)) | 1;
      std::uint64_t twiceN = j * fivePower;  // 2N + 1 with N of 18 digits
      std::uint64_t n = twiceN / 2;
      std::uint64_t even = n % 2 == 0 ? n : n + 1;
      DecimalDigits d = BinaryToDecimal({j, -(a + 1)});
      EXPECT_EQ(std::string(d.digits, kSignificantDigits), std::to_string(even)) << j << " " << a;
      EXPECT_EQ(d.exponent, 17 - a) << j << " " << a;
      ExpectDigitsAsExact({j, -(a + 1)});
    }
  }
}

// Values of 18 digits and more whose mantissa holds the power of five of 10^(17 - e): their
// scaled value is an integer or exactly halfway, where no bound decides.
TEST(BinaryToDecimal, IntegersBeyondEighteenDigitsAsTheExactConversion) {
  Samples s(23);
  for (int k = 1; k <= 27; ++k) {
    std::uint64_t fivePower = 1;
    for (int i = 0; i < k; ++i) fivePower *= 5;
    for (int i = 0; i < Runs(30); ++i) {
      std::uint64_t m = fivePower * (1 + s.Bits() % (~std::uint64_t{0} / fivePower));
      for (int e = -2; e <= 2 * k + 3; ++e) ExpectDigitsAsExact({m, e});
    }
  }
  ExpectDigitsAsExact({1000000000000000005ull, 0});  // a tie: 1.00000000000000000E+0018
  DecimalDigits tie = BinaryToDecimal({1000000000000000005ull, 0});
  EXPECT_EQ(Text(tie), "100000000000000000E18");
  EXPECT_EQ(Text(BinaryToDecimal({1000000000000000015ull, 0})), "100000000000000002E18");
}

// ---- decimal to binary ----

// j x 2^-k written out exactly (j x 5^k x 10^-k): the bounds of a negative power of ten would
// straddle the value itself.
TEST(DecimalToBinary, ExactBinaryFractions) {
  Samples s(24);
  for (int k = 1; k <= 27; ++k) {
    std::uint64_t fivePower = 1;
    for (int i = 0; i < k; ++i) fivePower *= 5;
    for (int i = 0; i < Runs(30); ++i) {
      std::uint64_t j = (1 + s.Bits() % (9999999999999999999ull / fivePower)) | 1;
      std::vector<std::uint8_t> digits = DigitsOf(j * fivePower);
      BinaryNumber value{};
      ASSERT_TRUE(DecimalToBinary(digits.data(), static_cast<int>(digits.size()), -k, value));
      int shift = std::countl_zero(j);
      EXPECT_EQ(Text(value), Text(BinaryNumber{j << shift, -k - shift})) << Text(digits, -k);
    }
  }
}

void ExpectValueAsExact(const std::vector<std::uint8_t>& digits, int exponent) {
  BinaryNumber fast{1, 1}, exact{2, 2};
  bool fastInRange =
      DecimalToBinary(digits.data(), static_cast<int>(digits.size()), exponent, fast);
  bool exactInRange =
      ExactDecimalToBinary(digits.data(), static_cast<int>(digits.size()), exponent, exact);
  ASSERT_EQ(fastInRange, exactInRange) << Text(digits, exponent);
  if (fastInRange) {
    ASSERT_EQ(Text(fast), Text(exact)) << Text(digits, exponent);
  }
}

std::vector<std::uint8_t> RandomDigits(Samples& s, int count) {
  std::vector<std::uint8_t> digits;
  digits.push_back(static_cast<std::uint8_t>(s.Between(1, 9)));
  while (static_cast<int>(digits.size()) < count) {
    digits.push_back(static_cast<std::uint8_t>(s.Between(0, 9)));
  }
  return digits;
}

TEST(DecimalToBinary, RandomDigitsAsTheExactConversion) {
  Samples s(18);
  for (int i = 0; i < Runs(3000); ++i) {
    int count = i % 8 == 0 ? s.Between(20, 60) : s.Between(1, 19);
    std::vector<std::uint8_t> digits = RandomDigits(s, count);
    int exponent = i % 4 == 0 ? s.Between(kVanishingDecimalExponent - count,
                                          kOverflowDecimalExponent - count + 1)
                              : s.Between(-40, 30);
    ExpectValueAsExact(digits, exponent);
  }
}

TEST(DecimalToBinary, DigitsDroppedBeyondTheNineteenthAsTheExactConversion) {
  Samples s(19);
  for (int i = 0; i < Runs(300); ++i) {
    std::vector<std::uint8_t> digits = RandomDigits(s, 19);
    // Zeros, then one last digit: the dropped part is tiny but not zero.
    for (int zeros = s.Between(0, 30); zeros > 0; --zeros) digits.push_back(0);
    digits.push_back(static_cast<std::uint8_t>(s.Between(1, 9)));
    ExpectValueAsExact(digits, s.Between(-60, 40) - static_cast<int>(digits.size()));
  }
}

// The midpoint (2m + 1) x 2^(e - 1) between m x 2^e and (m + 1) x 2^e, written out exactly: at
// the midpoint the even mantissa is kept; a unit of a digit a few places beyond the last one
// (below the half unit 2^(e - 1)) less gives m, and more gives m + 1.
TEST(DecimalToBinary, MidpointsRoundToEvenAndNeighboursToTheirSide) {
  Samples s(20);
  for (int i = 0; i < Runs(400); ++i) {
    std::uint64_t m = s.Bits() | kTopBit;
    int e = s.Between(-330, 760);
    std::vector<std::uint8_t> sum;
    int exponent = 0;
    ExactMidpoint(m, e - 1, sum, exponent);
    // 10^(exponent - places) is below 2^(e - 1): below 1 when e >= 1, and exponent is e - 1
    // when e < 1 (an odd number times a power of five has no trailing zero).
    int places = (exponent > 0 ? exponent : 0) + 1;
    if (sum.size() + static_cast<std::size_t>(places) >
        static_cast<std::size_t>(kMaxDecimalDigits)) {
      continue;
    }

    BinaryNumber at{}, below{}, above{};
    ASSERT_TRUE(DecimalToBinary(sum.data(), static_cast<int>(sum.size()), exponent, at));
    std::uint64_t even = m % 2 == 0 ? m : m + 1;
    if (even == 0) {
      EXPECT_EQ(Text(at), Text(BinaryNumber{kTopBit, e + 1})) << Text(sum, exponent);
    } else {
      EXPECT_EQ(Text(at), Text(BinaryNumber{even, e})) << Text(sum, exponent);
    }

    std::vector<std::uint8_t> less = sum;  // sum x 10^places - 1
    --less.back();                         // the last digit is never 0
    for (int k = 0; k < places; ++k) less.push_back(9);
    ASSERT_TRUE(
        DecimalToBinary(less.data(), static_cast<int>(less.size()), exponent - places, below));
    EXPECT_EQ(Text(below), Text(BinaryNumber{m, e})) << Text(less, exponent - places);

    std::vector<std::uint8_t> more = sum;  // sum x 10^places + 1
    for (int k = 1; k < places; ++k) more.push_back(0);
    more.push_back(1);
    ASSERT_TRUE(
        DecimalToBinary(more.data(), static_cast<int>(more.size()), exponent - places, above));
    if (m + 1 == 0) {
      EXPECT_EQ(Text(above), Text(BinaryNumber{kTopBit, e + 1})) << Text(more, exponent - places);
    } else {
      EXPECT_EQ(Text(above), Text(BinaryNumber{m + 1, e})) << Text(more, exponent - places);
    }
    ExpectValueAsExact(sum, exponent);
    ExpectValueAsExact(less, exponent - places);
    ExpectValueAsExact(more, exponent - places);
  }
}

// w x 10^q = w x 5^q x 2^q with w odd and w x 5^q of 65 bits lies exactly halfway between two
// extended values: a tie within 19 digits. The same digits with a last digit 1 some places
// further on lie just above it, and w - 1 followed by nines just below it.
TEST(DecimalToBinary, TiesWithinNineteenDigits) {
  Samples s(22);
  for (int q = 1; q <= 27; ++q) {
    std::uint64_t fivePower = 1;
    for (int i = 0; i < q; ++i) fivePower *= 5;
    std::uint64_t lowest = ~std::uint64_t{0} / fivePower + 1;  // w x 5^q >= 2^64
    std::uint64_t highest = lowest * 2 - 2;                    // w x 5^q < 2^65
    for (int i = 0; i < Runs(20); ++i) {
      std::uint64_t w = (lowest + s.Bits() % (highest - lowest)) | 1;
      if (w >= 10000000000000000000ull) continue;
      Natural128 odd = MultiplyWide(w, fivePower);  // 2m + 1, 65 bits
      std::uint64_t m = odd.low >> 1 | odd.high << 63;
      std::uint64_t even = m % 2 == 0 ? m : m + 1;
      std::vector<std::uint8_t> digits = DigitsOf(w);
      BinaryNumber at{}, above{}, below{};
      ASSERT_TRUE(DecimalToBinary(digits.data(), static_cast<int>(digits.size()), q, at));
      EXPECT_EQ(Text(at), Text(BinaryNumber{even, q + 1})) << w << "E" << q;

      int places = s.Between(q + 1, q + 40);  // 10^(q - places) is below one unit of 2^q
      std::vector<std::uint8_t> more = digits;
      for (int k = 1; k < places; ++k) more.push_back(0);
      more.push_back(1);
      ASSERT_TRUE(DecimalToBinary(more.data(), static_cast<int>(more.size()), q - places, above));
      EXPECT_EQ(Text(above), Text(BinaryNumber{m + 1, q + 1})) << Text(more, q - places);

      std::vector<std::uint8_t> less = DigitsOf(w - 1);
      for (int k = 0; k < places; ++k) less.push_back(9);
      ASSERT_TRUE(DecimalToBinary(less.data(), static_cast<int>(less.size()), q - places, below));
      EXPECT_EQ(Text(below), Text(BinaryNumber{m, q + 1})) << Text(less, q - places);
      ExpectValueAsExact(more, q - places);
      ExpectValueAsExact(less, q - places);
    }
  }
}

// Up to 19 digits held as one integer: scaled by 10^-27 to 10^27, where one exact product or one
// division decides, beyond them, and near the ends of the range, as the exact conversion.
TEST(WholeDecimalToBinary, AsTheExactConversion) {
  Samples s(25);
  for (int i = 0; i < Runs(3000); ++i) {
    std::uint64_t whole =
        (s.Bits() % 9999999999999999999ull + 1) >> (i % 2 == 0 ? 0 : s.Between(0, 62));
    std::vector<std::uint8_t> digits = DigitsOf(whole);
    int exponent = i % 8 == 0 ? s.Between(kVanishingDecimalExponent - 20, kOverflowDecimalExponent)
                              : s.Between(-32, 32);
    BinaryNumber fast{1, 1}, exact{2, 2};
    bool fastInRange = WholeDecimalToBinary(whole, exponent, fast);
    bool exactInRange =
        ExactDecimalToBinary(digits.data(), static_cast<int>(digits.size()), exponent, exact);
    ASSERT_EQ(fastInRange, exactInRange) << whole << "E" << exponent;
    if (fastInRange) {
      ASSERT_EQ(Text(fast), Text(exact)) << whole << "E" << exponent;
    }
  }
  BinaryNumber zero{1, 1};
  EXPECT_TRUE(WholeDecimalToBinary(0, 4999, zero));
  EXPECT_EQ(Text(zero), Text(BinaryNumber{0, 0}));
}

// Every 18-digit text of a value converts back to that value's 18 digits.
TEST(DecimalToBinary, EighteenDigitsRoundTrip) {
  Samples s(21);
  for (int i = 0; i < Runs(2000); ++i) {
    BinaryNumber value{s.Bits() | kTopBit, s.Between(-1000, 1000)};
    DecimalDigits d = BinaryToDecimal(value);
    std::vector<std::uint8_t> digits;
    for (char c : d.digits) digits.push_back(static_cast<std::uint8_t>(c - '0'));
    BinaryNumber back{};
    ASSERT_TRUE(DecimalToBinary(digits.data(), kSignificantDigits, d.exponent - 17, back));
    EXPECT_EQ(Text(BinaryToDecimal(back)), Text(d)) << Text(value);
  }
}

}  // namespace
