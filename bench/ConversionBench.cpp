// The decimal conversions on integers, the fast ones beside the exact big-number ones they fall
// back to.

#include <benchmark/benchmark.h>

#include <random>

#include "numbers/DecimalConversion.h"
#include "numbers/ExactConversion.h"

namespace {

// A power of two, so wrapping the unsigned index with i++ % kValues costs only a mask in the timed
// loops; after 1023 comes 0 again.
constexpr int kValues = 1024;

std::vector<BinaryNumber> Binaries(int lowestExponent, int highestExponent) {
  std::mt19937_64 random(15);
  std::uniform_int_distribution<int> exponents(lowestExponent, highestExponent);
  std::vector<BinaryNumber> values;
  for (int i = 0; i < kValues; ++i) {
    // The shift binds tighter than the or, so just bit 63 is forced and each mantissa lies between
    // 2^63 and 2^64 - 1. Braces evaluate left to right, which keeps the draws in a fixed order.
    values.push_back({random() | std::uint64_t{1} << 63, exponents(random)});
  }
  return values;
}

template <DecimalDigits (*Convert)(BinaryNumber)>
void ToDecimal(benchmark::State& state) {
  // Built before the loop, so drawing the numbers is not timed. The fixed seed gives the fast and
  // the exact converter identical inputs for equal arguments.
  std::vector<BinaryNumber> values =
      Binaries(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Convert(values[i++ % kValues]));
}
BENCHMARK(ToDecimal<BinaryToDecimal>)
    ->Name("BinaryToDecimal")
    ->Args({-74, -54})
    ->Args({-16445, 16320});
BENCHMARK(ToDecimal<ExactBinaryToDecimal>)
    ->Name("ExactBinaryToDecimal")
    ->Args({-74, -54})
    ->Args({-16445, 16320});

struct DigitText {
  // Digit values 0 to 9, not characters; the first count of them are in use.
  std::uint8_t digits[19];
  int count;
  int exponent;
};

std::vector<DigitText> Digits(int lowestExponent, int highestExponent) {
  std::mt19937_64 random(15);
  std::uniform_int_distribution<int> exponents(lowestExponent, highestExponent);
  std::vector<DigitText> texts;
  for (int i = 0; i < kValues; ++i) {
    DigitText t{};
    t.count = 9;
    // Gives 1 to 9, never 0, so all nine digits are significant.
    t.digits[0] = static_cast<std::uint8_t>(1 + random() % 9);
    for (int k = 1; k < t.count; ++k) t.digits[k] = static_cast<std::uint8_t>(random() % 10);
    t.exponent = exponents(random);
    texts.push_back(t);
  }
  return texts;
}

template <bool (*Convert)(const std::uint8_t*, int, int, BinaryNumber&)>
void ToBinary(benchmark::State& state) {
  std::vector<DigitText> texts =
      Digits(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::size_t i = 0;
  for (auto _ : state) {
    const DigitText& t = texts[i++ % kValues];
    BinaryNumber result;
    benchmark::DoNotOptimize(Convert(t.digits, t.count, t.exponent, result));
    // The number comes back through the reference, so it is kept alive beside the returned flag;
    // otherwise the compiler could drop work that only fills it.
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(ToBinary<DecimalToBinary>)->Name("DecimalToBinary")->Args({-6, 0})->Args({-4900, 4900});
BENCHMARK(ToBinary<ExactDecimalToBinary>)
    ->Name("ExactDecimalToBinary")
    ->Args({-6, 0})
    ->Args({-4900, 4900});

}  // namespace
