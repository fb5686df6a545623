// The extended type against the x87 itself: the same operands through our type and through the
// x87's long double (on x86-64, where the compiler keeps long double in the x87 registers), and
// every result compared bit for bit. The same rounds make a digest that every other machine
// must reproduce, so that the type gives the same bits everywhere.
//
// The test command runs a short seeded run. A long one by hand:
//   VORDIX_X87_ROUNDS=20000000 VORDIX_X87_SEED=7 build/release/tests/vordix_unit_tests
//       --gtest_filter='ExtendedAgainstX87.*'

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "numbers/DecimalConversion.h"
#include "numbers/Extended.h"
#include "numbers/RealText.h"
#include "support/ExtendedOperands.h"
#include "support/ExtendedValues.h"

// The x87 through the C library's long double functions. Not on Windows: mingw-w64's frexpl and
// ldexpl give a signalling NaN back unquieted, where the x87 and glibc quiet it.
#if defined(__x86_64__) && !defined(_WIN32)
#define VORDIX_X87_ORACLE 1
#include <cmath>
#else
#define VORDIX_X87_ORACLE 0
#endif

namespace {

enum Operation {
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kCompare,
  kNegate,
  kAbs,
  kFrexp,
  kFrexpExponent,
  kLdexp,
  kFloor,
  kNearest,
  kFmod,
  kToDouble,
  kTruncate,
  kFromInteger,
  kParse,
  kDigits,
  kOperationCount
};

const char* const kOperationNames[kOperationCount] = {
    "a + b",           "a - b",          "a * b",
    "a / b",           "compare a, b",   "-a",
    "Abs(a)",          "Frexp(a)",       "Frexp(a) exponent",
    "Ldexp(a, n)",     "Floor(a)",       "NearestIntegral(a)",
    "Fmod(a, b)",      "ToDouble(a)",    "TruncateToInt64(a)",
    "from an integer", "parse the text", "the 18 digits of |a|"};

// One result: an extended image, or an integer, flags or digits in the same two fields.
struct Outcome {
  Operation operation;
  std::uint16_t high;
  std::uint64_t low;
};

struct Round {
  Extended a;
  Extended b;
  int scale;
  std::int64_t integer;
  std::string text;  // empty: nothing parsed in this round
  bool digits;       // whether |a| is also turned into decimal digits
};

Round MakeRound(ExtendedOperands& source) {
  Round r;
  r.a = source.Operand();
  r.b = source.PartnerOf(r.a);
  if (source.Below(4) == 0) std::swap(r.a, r.b);
  r.scale = source.ScaleFor(r.a);
  r.integer = source.Integer();
  r.text = source.Below(4) == 0 ? source.DecimalText() : std::string();
  r.digits = source.Below(8) == 0;
  return r;
}

// A failed parse: a text beyond the range.
constexpr Outcome kParseFailed = {kParse, 0xFFFF, 1};

Outcome CompareFlags(bool less, bool lessEqual, bool equal, bool notEqual, bool greater,
                     bool greaterEqual) {
  return {kCompare, 0,
          static_cast<std::uint64_t>(less) | static_cast<std::uint64_t>(lessEqual) << 1 |
              static_cast<std::uint64_t>(equal) << 2 | static_cast<std::uint64_t>(notEqual) << 3 |
              static_cast<std::uint64_t>(greater) << 4 |
              static_cast<std::uint64_t>(greaterEqual) << 5};
}

// The 18 digits as one integer, the decimal exponent beside them.
Outcome DigitsOutcome(const char* digits, int exponent) {
  std::uint64_t value = 0;
  for (int i = 0; i < kSignificantDigits; ++i) value = value * 10 + (digits[i] - '0');
  return {kDigits, static_cast<std::uint16_t>(exponent + 8000), value};
}

// ---- our type ----

struct Ours {
  using Value = Extended;
  static Value Load(Extended x) { return x; }
  static Outcome Image(Operation op, Value v) {
    return {op, v.SignExponentBits(), v.MantissaBits()};
  }
  static Value Frexp(Value v, int* exponent) { return ::Frexp(v, exponent); }
  static Value Ldexp(Value v, int exponent) { return ::Ldexp(v, exponent); }
  static Value Floor(Value v) { return ::Floor(v); }
  static Value Nearest(Value v) { return NearestIntegral(v); }
  static Value Fmod(Value a, Value b) { return ::Fmod(a, b); }
  static double Double(Value v) { return ToDouble(v); }
  static Value Abs(Value v) { return ::Abs(v); }
  static std::int64_t Truncate(Value v) { return TruncateToInt64(v); }
  static Value FromInteger(std::int64_t i) { return Extended(i); }
  static Outcome Parse(const std::string& text) {
    int errorPosition = 0;
    Extended value = ParseReal(text, errorPosition);
    return errorPosition != 0 ? kParseFailed : Image(kParse, value);
  }
  static Outcome Digits(Value v) {
    DecimalDigits d = ExactDecimalDigits(::Abs(v));
    return DigitsOutcome(d.digits, d.exponent);
  }
};

#if VORDIX_X87_ORACLE
// ---- the x87 ----

struct X87 {
  using Value = long double;
  static Value Load(Extended x) {
    Value v = 0;
    const std::uint64_t mantissa = x.MantissaBits();
    const std::uint16_t signExponent = x.SignExponentBits();
    std::memcpy(&v, &mantissa, sizeof mantissa);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + sizeof mantissa, &signExponent,
                sizeof signExponent);
    return v;
  }
  static Outcome Image(Operation op, Value v) {
    Outcome out = {op, 0, 0};
    std::memcpy(&out.low, &v, sizeof out.low);
    std::memcpy(&out.high, reinterpret_cast<const unsigned char*>(&v) + sizeof out.low,
                sizeof out.high);
    return out;
  }
  static Value Frexp(Value v, int* exponent) {
    *exponent = 0;  // not set by the library for infinities and NaNs
    return std::frexp(v, exponent);
  }
  static Value Ldexp(Value v, int exponent) { return std::ldexp(v, exponent); }
  static Value Floor(Value v) { return std::floor(v); }
  static Value Nearest(Value v) { return std::nearbyint(v); }
  static Value Fmod(Value a, Value b) { return std::fmod(a, b); }
  static double Double(Value v) { return static_cast<double>(v); }
  static Value Abs(Value v) { return std::fabs(v); }
  // The conversion is defined in range only; outside it the x87 gives its integer indefinite.
  static std::int64_t Truncate(Value v) {
    const Value limit = std::ldexp(static_cast<Value>(1), 63);
    return v > -limit - 1 && v < limit ? static_cast<std::int64_t>(v)
                                       : std::numeric_limits<std::int64_t>::min();
  }
  static Value FromInteger(std::int64_t i) { return static_cast<Value>(i); }
  // The C library's correctly rounded reading; the program reads "-0" as +0.
  static Outcome Parse(const std::string& text) {
    Value v = std::strtold(text.c_str(), nullptr);
    if (std::isinf(v)) return kParseFailed;
    return Image(kParse, v == 0 ? 0 : v);
  }
  // The C library's exact printing, correctly rounded to 18 digits.
  static Outcome Digits(Value v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", std::fabs(v));
    char digits[kSignificantDigits];
    digits[0] = text[0];
    std::memcpy(digits + 1, text + 2, kSignificantDigits - 1);
    return DigitsOutcome(digits, std::atoi(text + 2 + kSignificantDigits));
  }
};
#endif

// Every operation of one round through A.
template <class A>
void RunRound(const Round& r, std::vector<Outcome>& out) {
  using Value = typename A::Value;
  const Value a = A::Load(r.a);
  const Value b = A::Load(r.b);
  out.push_back(A::Image(kAdd, a + b));
  out.push_back(A::Image(kSubtract, a - b));
  out.push_back(A::Image(kMultiply, a * b));
  out.push_back(A::Image(kDivide, a / b));
  out.push_back(CompareFlags(a<b, a <= b, a == b, a != b, a> b, a >= b));
  out.push_back(A::Image(kNegate, -a));
  out.push_back(A::Image(kAbs, A::Abs(a)));
  int exponent = 0;
  out.push_back(A::Image(kFrexp, A::Frexp(a, &exponent)));
  out.push_back({kFrexpExponent, 0, static_cast<std::uint64_t>(exponent)});
  out.push_back(A::Image(kLdexp, A::Ldexp(a, r.scale)));
  out.push_back(A::Image(kFloor, A::Floor(a)));
  out.push_back(A::Image(kNearest, A::Nearest(a)));
  out.push_back(A::Image(kFmod, A::Fmod(a, b)));
  out.push_back({kToDouble, 0, std::bit_cast<std::uint64_t>(A::Double(a))});
  out.push_back({kTruncate, 0, static_cast<std::uint64_t>(A::Truncate(a))});
  out.push_back(A::Image(kFromInteger, A::FromInteger(r.integer)));
  if (!r.text.empty()) out.push_back(A::Parse(r.text));
  if (r.digits && IsFinite(r.a) && r.a != 0) out.push_back(A::Digits(a));
}

// FNV-1a over the fields of each outcome.
struct Digest {
  std::uint64_t value = 0xCBF29CE484222325ull;
  void Add(std::uint64_t word) {
    for (int i = 0; i < 8; ++i) {
      value ^= (word >> (8 * i)) & 0xFF;
      value *= 0x100000001B3ull;
    }
  }
  void Add(const Outcome& o) {
    Add(static_cast<std::uint64_t>(o.operation));
    Add(o.high);
    Add(o.low);
  }
};

template <class A>
std::uint64_t DigestOf(std::uint64_t seed, int rounds) {
  ExtendedOperands source(seed);
  Digest digest;
  std::vector<Outcome> out;
  for (int i = 0; i < rounds; ++i) {
    out.clear();
    RunRound<A>(MakeRound(source), out);
    for (const Outcome& o : out) digest.Add(o);
  }
  return digest.value;
}

// The digest of the results of 20000 rounds from seed 1, as the x87 gives them (checked below on
// x86-64): the type must give the same on every machine.
constexpr std::uint64_t kDigestSeed = 1;
constexpr int kDigestRounds = 20000;
constexpr std::uint64_t kRecordedDigest = 0xA462D981D60AE178;

TEST(ExtendedDigest, EveryMachineGivesTheX87sResults) {
  EXPECT_EQ(DigestOf<Ours>(kDigestSeed, kDigestRounds), kRecordedDigest);
#if VORDIX_X87_ORACLE
  EXPECT_EQ(DigestOf<X87>(kDigestSeed, kDigestRounds), kRecordedDigest);
#endif
}

TEST(ExtendedAgainstX87, EveryResultBitForBit) {
#if !VORDIX_X87_ORACLE
  GTEST_SKIP() << "the x87 is there to compare with on x86-64 only, outside Windows";
#else
  auto FromEnvironment = [](const char* name, std::uint64_t otherwise) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : otherwise;
  };
  const std::uint64_t seed = FromEnvironment("VORDIX_X87_SEED", 20260101);
  const std::uint64_t rounds = FromEnvironment("VORDIX_X87_ROUNDS", 30000);
  const auto start = std::chrono::steady_clock::now();
  ExtendedOperands source(seed);
  std::vector<Outcome> ours;
  std::vector<Outcome> x87;
  std::uint64_t compared = 0;
  std::uint64_t differences = 0;
  for (std::uint64_t i = 0; i < rounds; ++i) {
    const Round r = MakeRound(source);
    ours.clear();
    x87.clear();
    RunRound<Ours>(r, ours);
    RunRound<X87>(r, x87);
    ASSERT_EQ(ours.size(), x87.size());
    for (std::size_t k = 0; k < ours.size(); ++k) {
      ++compared;
      if (ours[k].high == x87[k].high && ours[k].low == x87[k].low) continue;
      if (++differences > 20) continue;
      char line[160];
      std::snprintf(
          line, sizeof line, "ours %04X %016llX, x87 %04X %016llX",
          static_cast<unsigned>(ours[k].high), static_cast<unsigned long long>(ours[k].low),
          static_cast<unsigned>(x87[k].high), static_cast<unsigned long long>(x87[k].low));
      ADD_FAILURE() << kOperationNames[ours[k].operation] << " in round " << i << ": " << line
                    << "\n  a = " << r.a << "\n  b = " << r.b << "\n  n = " << r.scale
                    << ", integer " << r.integer << ", text \"" << r.text << '"';
    }
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf(
      "x87 oracle: seed %llu, %llu rounds, %llu results compared, %llu differences, "
      "%.1f s\n",
      static_cast<unsigned long long>(seed), static_cast<unsigned long long>(rounds),
      static_cast<unsigned long long>(compared), static_cast<unsigned long long>(differences),
      took.count());
  EXPECT_EQ(differences, 0u);
#endif
}

}  // namespace
