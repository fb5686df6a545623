#include "support/ExtendedOperands.h"

#include <bit>

#include "numbers/Real6.h"
#include "numbers/RealText.h"

namespace {

constexpr std::uint64_t kTop = Extended::kIntegerBit;
constexpr int kTopField = Extended::kExponentMask - 1;  // of the largest finite values
// The exponent of the last mantissa bit of the smallest subnormal value, and of the largest
// normal one (for a mantissa with its top bit set).
constexpr int kLowestExponent = 1 - Extended::kBias - 63;
constexpr int kHighestExponent = kTopField - Extended::kBias - 63;

}  // namespace

std::uint64_t ExtendedOperands::Next() {
  // splitmix64: small, fast, and fully defined by its seed.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Extended ExtendedOperands::Encoded(bool negative, int field, std::uint64_t mantissa) {
  // The integer bit is set exactly for normal values; a subnormal mantissa may come out 0.
  mantissa = field == 0 ? mantissa & ~kTop : mantissa | kTop;
  return Extended::FromBits(static_cast<std::uint16_t>((negative ? Extended::kSignBit : 0) | field),
                            mantissa);
}

Extended ExtendedOperands::Special() {
  const bool negative = (Next() & 1) != 0;
  const std::uint64_t payload = Next() & (Extended::kQuietBit - 1);
  switch (Below(8)) {
    case 0:
      return negative ? -Extended() : Extended();
    case 1:
      return negative ? -Extended::Infinity() : Extended::Infinity();
    case 2:  // a quiet NaN
      return Encoded(negative, Extended::kExponentMask, Extended::kQuietBit | payload);
    case 3:  // a signalling NaN
      return Encoded(negative, Extended::kExponentMask, payload == 0 ? 1 : payload);
    case 4:
      return negative ? -Extended::Largest() : Extended::Largest();
    case 5:
      return negative ? -Extended::SmallestNormal() : Extended::SmallestNormal();
    case 6:
      return negative ? -Extended::SmallestSubnormal() : Extended::SmallestSubnormal();
    default:
      return Extended::DefaultNan();
  }
}

Extended ExtendedOperands::FromReal6Image() {
  Real6 image;
  const std::uint64_t bits = Next();
  for (int i = 0; i < 6; ++i) image.bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  if (image.bytes[0] == 0) image.bytes[0] = 0x81;
  return ToExtended(image);
}

Extended ExtendedOperands::Operand() {
  const bool negative = (Next() & 1) != 0;
  const std::uint64_t mantissa = Next();
  switch (Below(20)) {
    case 0:
    case 1:
    case 2:  // anywhere in the range
      return Encoded(negative, static_cast<int>(Below(kTopField + 1)), mantissa);
    case 3:
    case 4:  // near 1
      return Encoded(negative, Extended::kBias - 70 + static_cast<int>(Below(141)), mantissa);
    case 5:
    case 6: {  // subnormal values and the smallest normal ones, often with all bits set
      const int field = Below(2) == 0 ? 0 : static_cast<int>(Below(80));
      return Encoded(negative, field, Below(2) == 0 ? mantissa : ~Below(16));
    }
    case 7:  // the top of the range
      return Encoded(negative, kTopField - static_cast<int>(Below(80)), mantissa);
    case 8:
    case 9: {  // a short mantissa: a few leading bits, the rest 0
      const int kept = 1 + static_cast<int>(Below(16));
      return Encoded(negative, Extended::kBias - 40 + static_cast<int>(Below(81)),
                     mantissa & ~(~std::uint64_t{0} >> kept));
    }
    case 10: {  // a run of ones: the carries
      const int field = Extended::kBias - 40 + static_cast<int>(Below(81));
      return Encoded(negative, field, ~std::uint64_t{0} << Below(64));
    }
    case 11:  // an exact power of two anywhere
      return Encoded(negative, static_cast<int>(Below(kTopField + 1)), kTop);
    case 12:
      return Special();
    case 13:
    case 14:
    case 15:
      return FromReal6Image();
    case 16:
    case 17: {
      int errorPosition = 0;
      Extended parsed = ParseReal(DecimalText(), errorPosition);
      return errorPosition == 0 ? parsed : FromReal6Image();
    }
    case 18:
      return Integer();
    default: {  // a short odd integer: products of two of them are ties
      const std::uint64_t odd = (mantissa >> Below(64)) | 1;
      return negative ? -Extended(odd) : Extended(odd);
    }
  }
}

Extended ExtendedOperands::PartnerOf(Extended a) {
  const ExtendedParts p = ToParts(a);
  const std::uint64_t choice = Below(12);
  const bool negative = (Next() & 1) != 0;
  if (IsNan(a) && choice < 6) {
    // The same mantissa with the other sign, or made quiet: which NaN wins.
    const std::uint64_t quiet = Below(2) == 0 ? Extended::kQuietBit : 0;
    return Extended::FromBits(a.SignExponentBits() ^ (negative ? Extended::kSignBit : 0),
                              a.MantissaBits() | quiet);
  }
  if (choice == 3) return negative ? -a : a;  // exact cancellation, equal operands
  if (choice < 3 || p.mantissa == 0) return Operand();
  const std::uint64_t mantissa = Next() | kTop;
  switch (choice) {
    case 4: {  // the same size within a factor of 4: cancellation and carries
      const int field =
          (a.SignExponentBits() & Extended::kExponentMask) - 2 + static_cast<int>(Below(5));
      return Encoded(negative, field < 0 ? 0 : field > kTopField ? kTopField : field, mantissa);
    }
    case 5: {  // an odd number of half units of a's last bit, or just off one: sums are ties
      const std::uint64_t halves = 2 * Below(4) + 1;
      const std::uint64_t nudge = Below(3) - 1;  // -1 (wrapping), 0 or 1 unit of 2^-60 of it
      return FromParts(negative, (halves << 60) + nudge, p.exponent - 61);
    }
    case 10: {  // half a unit of a's last bit or less, off by bits far below: sticky sums
      const std::uint64_t nudge = Below(3) - 1;
      return FromParts(negative, kTop + nudge, p.exponent - 64 - static_cast<int>(Below(3)));
    }
    case 11: {  // a few units of 2^-64 off 1: products round near ties, across the range edges
      const std::uint64_t units = Below(16);
      return Below(2) == 0 ? FromParts(negative, kTop + units, -63)
                           : FromParts(negative, ~units, -64);
    }
    case 6: {  // a product of 65 or 66 bits ending in 1: a tie, or a rounding just above one
      const int significant = 64 - std::countr_zero(p.mantissa);
      int bits = 65 - significant + static_cast<int>(Below(2));
      bits = bits < 1 ? 1 : bits > 64 ? 64 : bits;
      const std::uint64_t odd = (mantissa >> (64 - bits)) | 1;
      return FromParts(negative, odd, static_cast<int>(Below(41)) - 20 - bits);
    }
    case 7:
    case 8: {  // a product or a quotient near the subnormal range or near the top of the range
      const int spread = static_cast<int>(Below(140)) - 70;
      const int target =
          choice == 7 ? kLowestExponent + spread : kHighestExponent + 64 + spread / 16;
      // a x b is about 2^(p.exponent + exponent + 127), a / b about 2^(p.exponent - exponent)
      const int exponent = (Next() & 1) != 0 ? target - p.exponent - 127 : p.exponent - target;
      return FromParts(negative, mantissa, exponent);
    }
    default: {  // a sum near the top of the range
      const int field = kTopField - static_cast<int>(Below(2));
      return Encoded(p.negative, field, ~Below(1 << 20));
    }
  }
}

int ExtendedOperands::ScaleFor(Extended a) {
  const ExtendedParts p = ToParts(a);
  const int spread = static_cast<int>(Below(140)) - 70;
  switch (Below(4)) {
    case 0:
      return static_cast<int>(Below(66000)) - 33000;
    case 1:  // to the subnormal range and below
      return kLowestExponent - p.exponent - 64 + spread;
    case 2:  // to the top of the range and beyond
      return kHighestExponent - p.exponent + spread / 16;
    default:
      return spread;
  }
}

std::int64_t ExtendedOperands::Integer() {
  if (Below(16) == 0) return Below(2) == 0 ? INT64_MIN : INT64_MAX;
  const int shift = 1 + static_cast<int>(Below(63));
  const auto magnitude = static_cast<std::int64_t>(Next() >> shift);
  return (Next() & 1) != 0 ? -magnitude : magnitude;
}

std::string ExtendedOperands::DecimalText() {
  std::string text;
  if (Below(4) == 0) text += '-';
  const int digits = 1 + static_cast<int>(Below(20));
  const int point = static_cast<int>(Below(static_cast<std::uint64_t>(digits) + 2)) - 1;
  for (int i = 0; i < digits; ++i) {
    if (i == point) text += '.';
    text += static_cast<char>('0' + Below(10));
  }
  switch (Below(8)) {
    case 0:
    case 1:
      text += 'E';
      text += std::to_string(static_cast<int>(Below(81)) - 40);
      break;
    case 2: {  // near the ends of the range
      const int end = Below(2) == 0 ? 4931 : -4951;
      text += 'E';
      text += std::to_string(end + static_cast<int>(Below(5)) - 2 - digits);
      break;
    }
    default:
      break;
  }
  return text;
}
