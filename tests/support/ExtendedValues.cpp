/*
 * Turns an integer and a binary exponent into a sign, a magnitude and a scaling step, and prints a
 * value by sorting out NaN, infinity and zero before it asks for digits.
 */
#include "support/ExtendedValues.h"

#include <cstdio>

#include "numbers/DecimalConversion.h"

Extended Scaled(std::int64_t m, int exponent) {
  // Unsigned negation wraps, so the lowest int64 gives 2^63, where -m would overflow.
  const std::uint64_t magnitude =
      m < 0 ? 0 - static_cast<std::uint64_t>(m) : static_cast<std::uint64_t>(m);
  return FromParts(m < 0, magnitude, exponent);
}

std::ostream& operator<<(std::ostream& out, Extended value) {
  char bits[32];
  std::snprintf(bits, sizeof bits, "[%04X %016llX]", value.SignExponentBits(),
                static_cast<unsigned long long>(value.MantissaBits()));
  if (IsNan(value)) return out << "NaN " << bits;
  if (IsInf(value)) return out << (SignBit(value) ? "-" : "") << "infinity " << bits;
  if (value == 0) return out << (SignBit(value) ? "-0 " : "0 ") << bits;
  const DecimalDigits d = ExactDecimalDigits(Abs(value));
  out << (SignBit(value) ? "-" : "") << d.digits[0] << '.';
  out.write(d.digits + 1, kSignificantDigits - 1);
  char exponent[16];
  // A sign and at least four digits: 0 prints as E+0000.
  std::snprintf(exponent, sizeof exponent, "E%+05d ", d.exponent);
  return out << exponent << bits;
}
