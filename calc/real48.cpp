/*
 * Converts between the six-byte real and long double by way of a sign, a biased exponent and a
 * fraction. Widening restores the leading 1 and shifts the exponent to the wider bias. Narrowing
 * reverses this, but must also round to 40 bits and check the exponent's range before it packs the
 * bytes.
 */
#include "real48.h"

#include "extended.h"
#include "fp_error.h"

namespace calc {
namespace {

constexpr int kBias = 129;
constexpr int kMaxExponent = 255;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
// The significand bits that a six-byte real drops from an extended one.
constexpr int kDroppedBits = 64 - (kFractionBits + 1);
constexpr std::uint64_t kRoundBit = std::uint64_t{1} << (kDroppedBits - 1);

struct Real48Parts {
  bool negative;
  int exponent;  // biased, 0 to 255
  std::uint64_t fraction;
};

Real48Parts UnpackReal48(Real48 value) {
  const auto& b = value.bytes;
  std::uint64_t fraction = b[5] & 0x7F;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | b[i];
  return {(b[5] & 0x80) != 0, b[0], fraction};
}

Real48 PackReal48(Real48Parts parts) {
  Real48 value{};
  value.bytes[0] = static_cast<std::uint8_t>(parts.exponent);
  for (int i = 1; i <= 5; ++i) value.bytes[i] = static_cast<std::uint8_t>(parts.fraction >> (8 * (i - 1)));
  // The fraction is below 2^39, so its top byte leaves bit 7 free for the sign.
  value.bytes[5] = static_cast<std::uint8_t>((value.bytes[5] & 0x7F) | (parts.negative ? 0x80 : 0));
  return value;
}

}  // namespace

long double Widen(Real48 value) {
  const Real48Parts parts = UnpackReal48(value);
  if (parts.exponent == 0) return 0.0L;
  const std::uint64_t significand = (std::uint64_t{1} << 63) | (parts.fraction << kDroppedBits);
  return PackExtended({parts.negative, parts.exponent - kBias + kExtendedBias, significand});
}

Real48 Narrow(long double value) {
  const ExtendedParts x = UnpackExtended(value);
  int exponent = x.exponent - kExtendedBias + kBias;
  // Tested before rounding, so a value just below 2^-128 gives zero even where rounding would
  // carry it up. The sign is dropped too.
  if (exponent <= 0) return Real48{};
  if (exponent > kMaxExponent) throw EOverflow();
  std::uint64_t significand = x.significand >> kDroppedBits;  // 40 bits
  if (x.significand & kRoundBit) ++significand;
  if (significand >> (kFractionBits + 1)) {  // carried out: 1.000... one binade up
    significand >>= 1;
    // A carry at exponent 255 gives 256, which the exponent byte would store as 0, the mark of
    // zero.
    if (++exponent > kMaxExponent) throw EOverflow();
  }
  // The mask removes the leading 1, which the format implies.
  return PackReal48({x.negative, exponent, significand & kFractionMask});
}

}  // namespace calc
