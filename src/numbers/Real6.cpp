#include "numbers/Real6.h"

namespace {
constexpr int kExponentBias = 129;
constexpr int kFractionBits = 39;
}  // namespace

Extended ToExtended(const Real6& value) {
  const auto& b = value.bytes;
  if (b[0] == 0) return 0;
  std::uint64_t fraction =
      static_cast<std::uint64_t>(b[5] & 0x7F) << 32 | static_cast<std::uint64_t>(b[4]) << 24 |
      static_cast<std::uint64_t>(b[3]) << 16 | static_cast<std::uint64_t>(b[2]) << 8 | b[1];
  std::uint64_t mantissa = (1ull << kFractionBits) | fraction;
  return FromParts((b[5] & 0x80) != 0, mantissa, b[0] - kExponentBias - kFractionBits);
}

std::optional<Real6> RoundToReal6(Extended value) {
  Real6 result;
  if (!IsFinite(value)) return std::nullopt;
  if (value == 0) return result;
  // |value| = bits * 2^binaryExponent exactly, the top bit of the 64 set
  const ExtendedParts parts = ToParts(value);
  std::uint64_t bits = parts.mantissa;
  int e = parts.exponent + 63 + kExponentBias;  // exponent of the form 1.f * 2^(E - 129)
  if (e <= 0) return result;                    // below 2^-128: underflow to 0 without failure
  std::uint64_t kept = bits >> 24;              // the 40 leading bits
  if ((bits >> 23) & 1) ++kept;                 // rounded half up by the 41st bit alone
  if (kept >> 40) {                             // a carry out of the 40 bits
    kept >>= 1;
    ++e;
  }
  if (e > 255) return std::nullopt;
  std::uint64_t fraction = kept & ((1ull << kFractionBits) - 1);
  auto& b = result.bytes;
  b[0] = static_cast<std::uint8_t>(e);
  for (int i = 1; i <= 4; ++i) b[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
  b[5] = static_cast<std::uint8_t>((fraction >> 32) & 0x7F);
  if (parts.negative) b[5] |= 0x80;
  return result;
}
