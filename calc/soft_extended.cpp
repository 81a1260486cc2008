// SPDX-License-Identifier: MIT
#include "calc/soft_extended.h"

#include <bit>
#include <utility>

#include "calc/uint128.h"

namespace calc::soft {
namespace {

constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;  // of the extra word
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr Extended kDefaultNaN = MakeExtended(true, kExtendedMaxExponent, kExtendedIntegerBit | kExtendedQuietBit);

constexpr Extended Infinity(bool negative) { return MakeExtended(negative, kExtendedMaxExponent, kExtendedIntegerBit); }
constexpr Extended Zero(bool negative) { return MakeExtended(negative, 0, 0); }

// A finite nonzero value as sign, exponent and a significand with bit 63 set;
// denormals get an exponent of 0 or below. value = significand * 2^(exponent - 16383 - 63).
struct Parts {
  bool negative;
  int exponent;
  std::uint64_t significand;
};

using internal::IsNormal;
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

// Takes a finite nonzero value apart; a denormal raises the denormal flag and
// comes back normalised.
Parts Unpack(Extended a, Flags& flags) {
  Parts parts{SignOf(a), ExponentOf(a), a.significand};
  if (parts.exponent == 0) {
    flags.raised |= kDenormalFlag;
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

// The one place that rounds: the exact result is (significand + extra / 2^64)
// * 2^(exponent - 16383 - 63), significand with bit 63 set, and every bit of
// the result beyond 64 folded into extra (bit 63 the half, the rest sticky).
// Rounds to nearest even; a result beyond the range becomes an infinity
// (overflow and inexact), one below the normals a denormal rounded at its own
// precision (underflow when tiny after rounding and inexact).
Extended RoundAndPack(bool negative, int exponent, std::uint64_t significand, std::uint64_t extra, Flags& flags) {
  if (exponent >= kExtendedMaxExponent) {
    flags.raised |= kOverflowFlag | kInexactFlag;
    return Infinity(negative);
  }
  if (exponent <= 0) {
    const bool tiny = exponent < 0 || significand != kAllOnes || extra < kHalf;
    const UInt128 shifted = ShiftRightJam({significand, extra}, 1 - exponent);
    significand = shifted.high;
    extra = shifted.low;
    exponent = 0;
    if (tiny && extra != 0) flags.raised |= kUnderflowFlag;
  }
  if (extra != 0) flags.raised |= kInexactFlag;
  if (extra > kHalf || (extra == kHalf && (significand & 1))) {
    if (++significand == 0) {
      significand = kExtendedIntegerBit;
      if (++exponent >= kExtendedMaxExponent) {
        flags.raised |= kOverflowFlag | kInexactFlag;
        return Infinity(negative);
      }
    } else if (exponent == 0 && (significand & kExtendedIntegerBit)) {
      exponent = 1;  // a denormal rounded up to the smallest normal
    }
  }
  return MakeExtended(negative, exponent, significand);
}

// Normalises an exact 128-bit significand (not zero) and rounds it.
Extended NormaliseRoundAndPack(bool negative, int exponent, UInt128 significand, Flags& flags) {
  const int shift = significand.high != 0 ? std::countl_zero(significand.high) : 64 + std::countl_zero(significand.low);
  significand = ShiftLeft(significand, shift);
  return RoundAndPack(negative, exponent - shift, significand.high, significand.low, flags);
}

Extended Sum(Extended a, Extended b, bool b_negative, Flags& flags) {
  if (!IsNormal(a) || !IsNormal(b)) {
    if (IsNaNOrUnsupported(a) || IsNaNOrUnsupported(b)) return NaNResult(a, b, flags);
    if (IsDenormal(a) || IsDenormal(b)) flags.raised |= kDenormalFlag;
    const bool a_infinite = IsInfinity(a), b_infinite = IsInfinity(b);
    if (a_infinite && b_infinite && SignOf(a) != b_negative) return Invalid(flags);
    if (a_infinite) return a;
    if (b_infinite) return Infinity(b_negative);
    if (IsZero(a) && IsZero(b)) return Zero(SignOf(a) && b_negative);
    if (IsZero(b)) return a;
    if (IsZero(a)) return MakeExtended(b_negative, ExponentOf(b), b.significand);
  }
  Flags ignored;  // the denormal flag is already raised
  Parts x = Unpack(a, ignored);
  Parts y = Unpack(b, ignored);
  y.negative = b_negative;
  if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) std::swap(x, y);
  const UInt128 smaller = ShiftRightJam({y.significand, 0}, x.exponent - y.exponent);
  if (x.negative == y.negative) {
    const std::uint64_t high = x.significand + smaller.high;
    if (high < x.significand) {  // carried into bit 64
      const UInt128 sum = ShiftRightJam({high, smaller.low}, 1);
      return RoundAndPack(x.negative, x.exponent + 1, sum.high | kExtendedIntegerBit, sum.low, flags);
    }
    return RoundAndPack(x.negative, x.exponent, high, smaller.low, flags);
  }
  const UInt128 difference = Subtract({x.significand, 0}, smaller);
  if (difference.high == 0 && difference.low == 0) return Zero(false);
  return NormaliseRoundAndPack(x.negative, x.exponent, difference, flags);
}

}  // namespace

Extended general::Add(Extended a, Extended b, Flags& flags) { return Sum(a, b, SignOf(b), flags); }

Extended Subtract(Extended a, Extended b, Flags& flags) { return Sum(a, b, !SignOf(b), flags); }

Extended general::Multiply(Extended a, Extended b, Flags& flags) {
  const bool negative = SignOf(a) != SignOf(b);
  if (!IsNormal(a) || !IsNormal(b)) {
    if (IsNaNOrUnsupported(a) || IsNaNOrUnsupported(b)) return NaNResult(a, b, flags);
    if ((IsInfinity(a) && IsZero(b)) || (IsZero(a) && IsInfinity(b))) return Invalid(flags);
    if (IsDenormal(a) || IsDenormal(b)) flags.raised |= kDenormalFlag;
    if (IsInfinity(a) || IsInfinity(b)) return Infinity(negative);
    if (IsZero(a) || IsZero(b)) return Zero(negative);
  }
  Flags ignored;
  const Parts x = Unpack(a, ignored), y = Unpack(b, ignored);
  UInt128 product = calc::Multiply(x.significand, y.significand);
  int exponent = x.exponent + y.exponent - kExtendedBias + 1;
  if (!(product.high & kExtendedIntegerBit)) {
    product = ShiftLeft(product, 1);
    --exponent;
  }
  return RoundAndPack(negative, exponent, product.high, product.low, flags);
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
  Flags ignored;
  const Parts x = Unpack(a, ignored), y = Unpack(b, ignored);
  // A quotient of 64 bits with its top bit set: x.significand * 2^63 or 2^64.
  const bool shift_down = x.significand >= y.significand;
  const UInt128 dividend = shift_down ? UInt128{x.significand >> 1, x.significand << 63} : UInt128{x.significand, 0};
  const int exponent = x.exponent - y.exponent + kExtendedBias - (shift_down ? 0 : 1);
  const QuotientRemainder q = calc::Divide(dividend, y.significand);
  // The remainder against half the divisor gives the half bit and the sticky bit.
  const std::uint64_t rest = y.significand - q.remainder;
  const std::uint64_t extra = q.remainder == 0 ? 0 : q.remainder > rest ? kHalf | 1 : q.remainder == rest ? kHalf : 1;
  return RoundAndPack(negative, exponent, q.quotient, extra, flags);
}

Extended general::SquareRoot(Extended a, Flags& flags) {
  if (!IsNormal(a) || SignOf(a)) {
    if (IsNaNOrUnsupported(a)) return NaNResult(a, a, flags);
    if (IsZero(a)) return a;
    if (SignOf(a)) return Invalid(flags);
    if (IsInfinity(a)) return a;
  }
  const Parts x = Unpack(a, flags);
  // An even power of two comes out of the root: the significand times 2^63
  // or 2^64 is a 128-bit integer whose root has exactly 64 bits.
  const int unbiased = x.exponent - kExtendedBias;
  const UInt128 radicand =
      (unbiased & 1) ? UInt128{x.significand, 0} : UInt128{x.significand >> 1, x.significand << 63};
  const auto [root, remainder] = SquareRootRemainder(radicand);
  // No root of an integer lies halfway between two integers.
  const bool above_half = remainder.high != 0 || remainder.low > root;
  const std::uint64_t extra = remainder == UInt128{0, 0} ? 0 : above_half ? kHalf | 1 : 1;
  // The root of any finite value lies well inside the normal range.
  return internal::RoundNormal(false, (unbiased >> 1) + kExtendedBias, root, extra, flags);
}

Extended general::RoundToInteger(Extended a, Flags& flags) {
  const bool negative = SignOf(a);
  if (!IsNormal(a)) {
    if (IsNaNOrUnsupported(a)) return NaNResult(a, a, flags);
    if (IsZero(a) || IsInfinity(a)) return a;
    flags.raised |= kDenormalFlag | kInexactFlag;
    return Zero(negative);
  }
  const int exponent = ExponentOf(a);
  const int unbiased = exponent - kExtendedBias;
  if (unbiased >= 63) return a;
  if (unbiased < 0) {
    flags.raised |= kInexactFlag;
    const bool up = unbiased == -1 && a.significand > kExtendedIntegerBit;  // above one half
    return up ? MakeExtended(negative, kExtendedBias, kExtendedIntegerBit) : Zero(negative);
  }
  const int shift = 63 - unbiased;
  std::uint64_t integer = a.significand >> shift;
  const std::uint64_t fraction = a.significand << (64 - shift);
  if (fraction != 0) flags.raised |= kInexactFlag;
  if (fraction > kHalf || (fraction == kHalf && (integer & 1))) ++integer;
  if (integer >> (unbiased + 1)) return MakeExtended(negative, exponent + 1, kExtendedIntegerBit);
  return MakeExtended(negative, exponent, integer << shift);
}

namespace {

// -1, 0 or 1 as a is below, equal to or above b; neither is a NaN.
int Order(Extended a, Extended b, Flags& flags) {
  if (IsDenormal(a) || IsDenormal(b)) flags.raised |= kDenormalFlag;
  if (IsZero(a) && IsZero(b)) return 0;
  if (SignOf(a) != SignOf(b)) return SignOf(a) ? -1 : 1;
  const UInt128 x{static_cast<std::uint64_t>(ExponentOf(a)), a.significand};
  const UInt128 y{static_cast<std::uint64_t>(ExponentOf(b)), b.significand};
  const int magnitude = x == y ? 0 : calc::Less(x, y) ? -1 : 1;
  return SignOf(a) ? -magnitude : magnitude;
}

bool Unordered(Extended a, Extended b, bool signalling, Flags& flags) {
  if (!IsNaNOrUnsupported(a) && !IsNaNOrUnsupported(b)) return false;
  if (signalling || IsSignalingNaN(a) || IsSignalingNaN(b) || IsUnsupported(a) || IsUnsupported(b))
    flags.raised |= kInvalidFlag;
  return true;
}

}  // namespace

bool Less(Extended a, Extended b, Flags& flags) { return !Unordered(a, b, true, flags) && Order(a, b, flags) < 0; }

bool general::LessOrEqual(Extended a, Extended b, Flags& flags) {
  return !Unordered(a, b, true, flags) && Order(a, b, flags) <= 0;
}

bool Equal(Extended a, Extended b, Flags& flags) { return !Unordered(a, b, false, flags) && Order(a, b, flags) == 0; }

}  // namespace calc::soft
