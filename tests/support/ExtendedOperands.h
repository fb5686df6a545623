#pragma once
// A stream of extended operands for the differential tests, the same on every machine for the
// same seed: its own generator, no distribution of the standard library, and every draw in a
// statement of its own (the order in which a call's arguments are worked out is the compiler's).
// Edge cases are weighted in: the subnormal range and the top of the range, exact powers of two,
// short mantissas and runs of ones (ties and carries), infinities and NaNs, values stored as Real6,
// numbers parsed from short decimal texts and integers; second operands are often made to fit
// the first one, so that a sum or product is a tie, cancels, carries, overflows or lands in the
// subnormal range.

#include <cstdint>
#include <string>

#include "numbers/Extended.h"

class ExtendedOperands {
 public:
  explicit ExtendedOperands(std::uint64_t seed) : state_(seed) {}

  // The next 64 random bits.
  std::uint64_t Next();
  // A number from 0 to count - 1.
  std::uint64_t Below(std::uint64_t count) { return Next() % count; }

  // Any operand, edge cases weighted in.
  Extended Operand();
  // A second operand for a binary operation with a: independent, or made to meet a.
  Extended PartnerOf(Extended a);
  // A power of two to scale a by: small, anywhere, or near the edges of the range.
  int ScaleFor(Extended a);
  // An integer of random length and sign, the 64-bit limits included.
  std::int64_t Integer();
  // A number as typed: up to 20 digits with or without a point, an exponent at times.
  std::string DecimalText();

 private:
  Extended Encoded(bool negative, int field, std::uint64_t mantissa);
  Extended Special();
  Extended FromReal6Image();

  std::uint64_t state_;
};
