// SPDX-License-Identifier: MIT
#include "calc/soft_extended.h"

#include <bit>

#include "calc/uint128.h"

namespace calc::soft {
namespace {

using internal::IsNormal;
using internal::Parts;

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr Extended kDefaultNaN = MakeExtended(true, kExtendedMaxExponent, kExtendedIntegerBit | kExtendedQuietBit);

constexpr Extended Infinity(bool negative) { return MakeExtended(negative, kExtendedMaxExponent, kExtendedIntegerBit); }
constexpr Extended Zero(bool negative) { return MakeExtended(negative, 0, 0); }

constexpr bool IsZero(Extended a) { return ExponentOf(a) == 0 && a.significand == 0; }
constexpr bool IsDenormal(Extended a) { return ExponentOf(a) == 0 && a.significand != 0; }
constexpr bool IsInfinity(Extended a) {
  return ExponentOf(a) == kExtendedMaxExponent && a.significand == kExtendedIntegerBit;
}
// NaNs, and the encodings that the unit refuses (an exponent without the
// integer bit): both end every operation early.
constexpr bool IsNaNOrUnsupported(Extended a) {
  const int exponent = ExponentOf(a);
  if (exponent == kExtendedMaxExponent) return a.significand != kExtendedIntegerBit;
  return exponent != 0 && !(a.significand & kExtendedIntegerBit);
}
constexpr bool IsUnsupported(Extended a) { return ExponentOf(a) != 0 && !(a.significand & kExtendedIntegerBit); }
constexpr bool IsSignalingNaN(Extended a) {
  return ExponentOf(a) == kExtendedMaxExponent && (a.significand & kExtendedIntegerBit) &&
         !(a.significand & kExtendedQuietBit) && (a.significand << 2) != 0;
}
constexpr Extended Quieted(Extended a) { return {a.significand | kExtendedQuietBit, a.sign_exponent}; }

// Takes a finite nonzero value apart; a denormal comes back normalised, with
// an exponent of 0 or below.
constexpr Parts Unpack(Extended a) {
  Parts parts{SignOf(a), ExponentOf(a), a.significand};
  if (parts.exponent == 0) {
    const int shift = std::countl_zero(parts.significand);
    parts.significand <<= shift;
    parts.exponent = 1 - shift;
  }
  return parts;
}

// The result of an operation with a NaN or refused operand, as the unit
// gives it: the default NaN for a refused operand; otherwise the NaN operand
// made quiet; of two NaNs a quiet one before a signalling one, then the larger
// significand, then the positive one. A signalling NaN or a refused operand
// is an invalid operation.
Extended NaNResult(Extended a, Extended b, Flags& flags) {
  if (IsUnsupported(a) || IsUnsupported(b)) {
    flags.raised |= kInvalidFlag;
    return kDefaultNaN;
  }
  const bool a_signals = IsSignalingNaN(a), b_signals = IsSignalingNaN(b);
  if (a_signals || b_signals) flags.raised |= kInvalidFlag;
  const bool a_nan = IsNaNOrUnsupported(a), b_nan = IsNaNOrUnsupported(b);
  if (!(a_nan && b_nan)) return Quieted(a_nan ? a : b);
  if (a_signals != b_signals) return a_signals ? b : a;
  if (a.significand != b.significand) return Quieted(a.significand > b.significand ? a : b);
  return Quieted(SignOf(a) ? b : a);
}

Extended Invalid(Flags& flags) {
  flags.raised |= kInvalidFlag;
  return kDefaultNaN;
}

}  // namespace

Extended internal::RoundAndPackOutOfRange(bool negative, int exponent, std::uint64_t significand, std::uint64_t extra,
                                          Flags& flags) {
  if (exponent >= kExtendedMaxExponent) {
    flags.raised |= kOverflowFlag | kInexactFlag;
    return Infinity(negative);
  }
  if (exponent <= 0) {
    // Tiny unless rounding at 64 bits would carry it up to the smallest normal.
    const bool tiny = exponent < 0 || significand != kAllOnes || extra < kHalf;
    // At the denormals' own precision, 2^-16445; a denormal that rounds up to
    // bit 63 is the smallest normal.
    const UInt128 shifted = ShiftRightJam128({significand, extra}, 1 - exponent);
    const Rounded r = RoundToNearestEven(shifted.high, shifted.low, flags);
    if (tiny && shifted.low != 0) flags.raised |= kUnderflowFlag;
    return MakeExtended(negative, static_cast<int>(r.significand >> 63), r.significand);
  }
  // The largest binade, where a carry reaches infinity.
  const Rounded r = RoundToNearestEven(significand, extra, flags);
  if (r.carried) {
    flags.raised |= kOverflowFlag | kInexactFlag;
    return Infinity(negative);
  }
  return MakeExtended(negative, exponent, r.significand);
}

Extended general::Add(Extended a, Extended b, Flags& flags) {
  if (!IsNormal(a) || !IsNormal(b)) {
    if (IsNaNOrUnsupported(a) || IsNaNOrUnsupported(b)) return NaNResult(a, b, flags);
    if (IsDenormal(a) || IsDenormal(b)) flags.raised |= kDenormalFlag;
    const bool a_infinite = IsInfinity(a), b_infinite = IsInfinity(b);
    if (a_infinite && b_infinite && SignOf(a) != SignOf(b)) return Invalid(flags);
    if (a_infinite) return a;
    if (b_infinite) return b;
    // Of two zeros the sum is -0 only when both are; round to nearest.
    if (IsZero(a) && IsZero(b)) return Zero(SignOf(a) && SignOf(b));
    if (IsZero(b)) return a;
    if (IsZero(a)) return b;
  }
  return internal::AddParts(Unpack(a), Unpack(b), flags);
}

Extended general::Multiply(Extended a, Extended b, Flags& flags) {
  const bool negative = SignOf(a) != SignOf(b);
  if (!IsNormal(a) || !IsNormal(b)) {
    if (IsNaNOrUnsupported(a) || IsNaNOrUnsupported(b)) return NaNResult(a, b, flags);
    if ((IsInfinity(a) && IsZero(b)) || (IsZero(a) && IsInfinity(b))) return Invalid(flags);
    if (IsDenormal(a) || IsDenormal(b)) flags.raised |= kDenormalFlag;
    if (IsInfinity(a) || IsInfinity(b)) return Infinity(negative);
    if (IsZero(a) || IsZero(b)) return Zero(negative);
  }
  return internal::MultiplyParts(Unpack(a), Unpack(b), flags);
}

Extended general::Divide(Extended a, Extended b, Flags& flags) {
  const bool negative = SignOf(a) != SignOf(b);
  if (!IsNormal(a) || !IsNormal(b)) {
    if (IsNaNOrUnsupported(a) || IsNaNOrUnsupported(b)) return NaNResult(a, b, flags);
    if ((IsInfinity(a) && IsInfinity(b)) || (IsZero(a) && IsZero(b))) return Invalid(flags);
    if (IsZero(b) && !IsInfinity(a)) {  // before the denormal flag, which it hides
      flags.raised |= kZeroDivideFlag;
      return Infinity(negative);
    }
    if (IsDenormal(a) || IsDenormal(b)) flags.raised |= kDenormalFlag;
    if (IsInfinity(a)) return Infinity(negative);
    if (IsInfinity(b)) return Zero(negative);
    if (IsZero(a)) return Zero(negative);
  }
  return internal::DivideParts(Unpack(a), Unpack(b), flags);
}

Extended general::SquareRoot(Extended a, Flags& flags) {
  if (!IsNormal(a) || SignOf(a)) {
    if (IsNaNOrUnsupported(a)) return NaNResult(a, a, flags);
    if (IsZero(a)) return a;
    if (SignOf(a)) return Invalid(flags);
    if (IsInfinity(a)) return a;
    flags.raised |= kDenormalFlag;
  }
  return internal::SquareRootParts(Unpack(a), flags);
}

Extended general::RoundToInteger(Extended a, Flags& flags) {
  if (!IsNormal(a)) {
    if (IsNaNOrUnsupported(a)) return NaNResult(a, a, flags);
    if (IsZero(a) || IsInfinity(a)) return a;
    flags.raised |= kDenormalFlag;
  }
  // From 2^63 up every value is an integer.
  if (ExponentOf(a) >= kExtendedBias + 63) return a;
  return internal::RoundToIntegerParts(Unpack(a), flags);
}

bool general::LessOrEqual(Extended a, Extended b, Flags& flags) {
  if (IsNaNOrUnsupported(a) || IsNaNOrUnsupported(b)) {
    flags.raised |= kInvalidFlag;
    return false;
  }
  if (IsDenormal(a) || IsDenormal(b)) flags.raised |= kDenormalFlag;
  return internal::OrderedLessOrEqual(a, b);
}

}  // namespace calc::soft
