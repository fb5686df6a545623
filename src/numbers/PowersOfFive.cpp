#include "numbers/PowersOfFive.h"

#include <array>

namespace {

// The table under PowerOfFive: 5^(27k) within [mantissa, mantissa + 2] x 2^exponent, the
// mantissa in [2^127, 2^128), for every k from -185 to 184. Computed when the program is
// compiled, on 256-bit numbers cut after every step.
constexpr int kPowerStep = 27;
constexpr int kLowestPowerStep = -185;
constexpr int kHighestPowerStep = 184;
static_assert(kLowestPowerStep * kPowerStep == kLowestPowerOfFive);
static_assert(kHighestPowerStep * kPowerStep + kPowerStep - 1 == kHighestPowerOfFive);

struct PowerStepEntry {
  Natural128 mantissa;
  int exponent = 0;
};

// 5^0 to 5^27, the largest power of five below 2^63.
constexpr std::array<std::uint64_t, 28> MakeSmallPowers() {
  std::array<std::uint64_t, 28> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}
constexpr std::array<std::uint64_t, 28> kSmallPowers = MakeSmallPowers();

// The inverses of 5^0 to 5^27 modulo 2^64: value x inverse is value / 5^k whenever 5^k divides
// value, and above (2^64 - 1) / 5^k whenever it does not.
constexpr std::array<std::uint64_t, 28> MakeInverses() {
  constexpr std::uint64_t kInverseOfFive = 0xCCCCCCCCCCCCCCCDull;  // 5 x this = 1 + 4 x 2^64
  std::array<std::uint64_t, 28> inverses{};
  inverses[0] = 1;
  for (std::size_t i = 1; i < inverses.size(); ++i) inverses[i] = inverses[i - 1] * kInverseOfFive;
  return inverses;
}
constexpr std::array<std::uint64_t, 28> kInverses = MakeInverses();
static_assert(kInverses[27] * kSmallPowers[27] == 1);

// A 256-bit mantissa of 32-bit limbs (least significant first) with room for one more limb
// while a step is made, and its binary exponent: the value is mantissa x 2^exponent.
struct Approximation {
  std::uint32_t limbs[9] = {};
  int exponent = 0;
};

constexpr int kLimbs = 8;
constexpr int kMantissaBits = 32 * kLimbs;

constexpr int LimbBitLength(std::uint32_t limb) {
  int bits = 0;
  for (; limb != 0; limb >>= 1) ++bits;
  return bits;
}

// Cuts the nine limbs down to the 256 leading bits, rounding down.
constexpr void Normalise(Approximation& a) {
  int length = 0;
  for (int i = kLimbs; i >= 0 && length == 0; --i) {
    if (a.limbs[i] != 0) length = 32 * i + LimbBitLength(a.limbs[i]);
  }
  int shift = length - kMantissaBits;  // 0 to 32
  if (shift <= 0) return;
  for (int i = 0; i < kLimbs; ++i) {
    std::uint64_t pair = static_cast<std::uint64_t>(a.limbs[i + 1]) << 32 | a.limbs[i];
    a.limbs[i] = static_cast<std::uint32_t>(pair >> shift);
  }
  a.limbs[kLimbs] = 0;
  a.exponent += shift;
}

constexpr void MultiplyBy(Approximation& a, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (int i = 0; i < kLimbs; ++i) {
    std::uint64_t product = static_cast<std::uint64_t>(a.limbs[i]) * factor + carry;
    a.limbs[i] = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  a.limbs[kLimbs] = static_cast<std::uint32_t>(carry);
  Normalise(a);
}

// a / divisor, rounded down, on the mantissa widened by one limb so that no bit is lost to the
// quotient's shorter length.
constexpr void DivideBy(Approximation& a, std::uint32_t divisor) {
  std::uint32_t widened[kLimbs + 1] = {};
  for (int i = 0; i < kLimbs; ++i) widened[i + 1] = a.limbs[i];
  std::uint64_t remainder = 0;
  for (int i = kLimbs; i >= 0; --i) {
    std::uint64_t current = remainder << 32 | widened[i];
    a.limbs[i] = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  a.exponent -= 32;
  Normalise(a);
}

constexpr PowerStepEntry TopBits(const Approximation& a) {
  PowerStepEntry entry;
  entry.mantissa.high = static_cast<std::uint64_t>(a.limbs[7]) << 32 | a.limbs[6];
  entry.mantissa.low = static_cast<std::uint64_t>(a.limbs[5]) << 32 | a.limbs[4];
  entry.exponent = a.exponent + 128;
  return entry;
}

constexpr int kSteps = kHighestPowerStep - kLowestPowerStep + 1;
constexpr std::uint32_t kFivePow13 = 1220703125;

// 5^27 = 5^13 x 5^13 x 5 at each step. Every cut rounds down and loses less than a unit of the
// 256th bit, so that after the 3 x 185 steps the 128 leading bits are short of the exact value
// by less than 2 units of their last bit.
constexpr std::array<PowerStepEntry, kSteps> MakePowerSteps() {
  std::array<PowerStepEntry, kSteps> table{};
  Approximation one;
  one.limbs[kLimbs - 1] = 0x80000000u;
  one.exponent = 1 - kMantissaBits;
  table[-kLowestPowerStep] = TopBits(one);
  Approximation up = one;
  for (int k = 1; k <= kHighestPowerStep; ++k) {
    MultiplyBy(up, kFivePow13);
    MultiplyBy(up, kFivePow13);
    MultiplyBy(up, 5);
    table[k - kLowestPowerStep] = TopBits(up);
  }
  Approximation down = one;
  for (int k = -1; k >= kLowestPowerStep; --k) {
    DivideBy(down, kFivePow13);
    DivideBy(down, kFivePow13);
    DivideBy(down, 5);
    table[k - kLowestPowerStep] = TopBits(down);
  }
  return table;
}

constexpr std::array<PowerStepEntry, kSteps> kPowerSteps = MakePowerSteps();

static_assert(kPowerSteps[1 - kLowestPowerStep].mantissa.high == kSmallPowers[27] << 1,
              "5^27 is exact in the table");
static_assert(kPowerSteps[-kLowestPowerStep].exponent == -127, "5^0 is 2^127 x 2^-127");

// The powers met most, 5^-80 to 5^80, one by one: no product with a small power to make, and
// exact wherever 5^q fits 128 bits.
constexpr int kNearPowers = 80;
struct NearEntry {
  Natural128 mantissa;
  int exponent = 0;
  std::uint32_t error = 0;
};

constexpr NearEntry NearBits(const Approximation& a) {
  PowerStepEntry top = TopBits(a);
  bool cutExactly = a.limbs[0] == 0 && a.limbs[1] == 0 && a.limbs[2] == 0 && a.limbs[3] == 0;
  return {top.mantissa, top.exponent, cutExactly ? 0u : 2u};
}

// Dividing by 5 80 times loses less than 80 units of the 256th bit, and multiplying is exact
// up to 5^110: the 128 leading bits are those of the exact value, or short of it by less than 2.
constexpr std::array<NearEntry, 2 * kNearPowers + 1> MakeNearPowers() {
  std::array<NearEntry, 2 * kNearPowers + 1> table{};
  Approximation one;
  one.limbs[kLimbs - 1] = 0x80000000u;
  one.exponent = 1 - kMantissaBits;
  Approximation up = one, down = one;
  table[kNearPowers] = NearBits(one);
  for (int q = 1; q <= kNearPowers; ++q) {
    MultiplyBy(up, 5);
    DivideBy(down, 5);
    table[kNearPowers + q] = NearBits(up);
    table[kNearPowers - q] = NearBits(down);
    table[kNearPowers - q].error = 2;  // no negative power of five ends within the 256 bits
  }
  return table;
}

constexpr std::array<NearEntry, 2 * kNearPowers + 1> kNearPowerTable = MakeNearPowers();
static_assert(kNearPowerTable[kNearPowers + 55].error == 0, "5^55 fits 128 bits");
static_assert(kNearPowerTable[kNearPowers + 56].error == 2, "5^56 does not");

}  // namespace

bool PowerOfFive(int q, PowerOfFiveBounds& bounds) {
  if (q >= -kNearPowers && q <= kNearPowers) {
    const NearEntry& near = kNearPowerTable[static_cast<std::size_t>(q + kNearPowers)];
    bounds = {near.mantissa, near.exponent, near.error};
    return true;
  }
  if (q < kLowestPowerOfFive || q > kHighestPowerOfFive) return false;
  int k = q >= 0 ? q / kPowerStep : -((-q + kPowerStep - 1) / kPowerStep);
  int r = q - k * kPowerStep;
  const PowerStepEntry& step = kPowerSteps[static_cast<std::size_t>(k - kLowestPowerStep)];
  if (r == 0) {
    bounds = {step.mantissa, step.exponent, 2};
    return true;
  }
  // 5^r x [m, m + 2] cut to 128 bits: within [low, low + 5).
  Natural192 product = MultiplyWide(kSmallPowers[r], step.mantissa);
  int cut = BitLength(product) - 128;
  Natural192 top = ShiftRight(product, cut);
  bounds = {{top.words[1], top.words[0]}, step.exponent + cut, 5};
  return true;
}

std::uint64_t SmallPowerOfFive(int k) {
  return kSmallPowers[static_cast<std::size_t>(k)];
}

bool DividesByPowerOfFive(std::uint64_t value, int k, std::uint64_t& quotient) {
  quotient = value * kInverses[k];
  return quotient <= ~std::uint64_t{0} / kSmallPowers[k];
}
