// SPDX-License-Identifier: MIT
// The extended arithmetic in software: the operations that the calculation
// needs, each giving the bits and raising the flags that the x87 unit gives
// and raises with a 64-bit significand, round to nearest even and every
// exception masked:
//
//   - a result beyond the range becomes an infinity (overflow, inexact);
//   - a result below the normals becomes a denormal, rounded at its own
//     precision (underflow when it is also inexact);
//   - an invalid operation gives the default NaN, negative with significand
//     C000000000000000; a NaN operand passes through, made quiet;
//   - a denormal operand raises the denormal flag.
//
//   Add(1, 2^-64)  -> 1 (inexact: the tie goes to the even significand)
//   Divide(1, 0)   -> +infinity, zero-divide
//   SquareRoot(-1) -> the default NaN, invalid
//
// The operands are the encodings that the format defines: a nonzero exponent
// below 32767 comes with the integer bit set. Flags accumulate in the state
// the caller passes; nothing is kept anywhere else.
#pragma once

#include <cstdint>

#include "calc/exception_flags.h"
#include "calc/extended.h"
#include "calc/uint128.h"

namespace calc::soft {

struct Flags {
  std::uint16_t raised = 0;
};

// Every operand and every result: NaNs, infinities, zeros, denormals,
// overflow and gradual underflow.
namespace general {
Extended Add(Extended a, Extended b, Flags& flags);
Extended Multiply(Extended a, Extended b, Flags& flags);
Extended Divide(Extended a, Extended b, Flags& flags);
Extended SquareRoot(Extended a, Flags& flags);
Extended RoundToInteger(Extended a, Flags& flags);
bool LessOrEqual(Extended a, Extended b, Flags& flags);
}  // namespace general

namespace internal {

// True for the normals: an exponent of 1 to 32766 with the integer bit set.
constexpr bool IsNormal(Extended a) {
  return static_cast<unsigned>(ExponentOf(a) - 1) < kExtendedMaxExponent - 1 && (a.significand & kExtendedIntegerBit);
}

// True for a biased result exponent that stays normal even when rounding
// carries it one binade up: 1 to 32765. Results there need neither the
// infinity nor the denormal that the general paths decide.
constexpr bool StaysNormal(int exponent) { return static_cast<unsigned>(exponent - 1) < kExtendedMaxExponent - 2; }

// Rounds significand + extra / 2^64 to nearest even (significand with bit 63
// set, extra the bits beyond it) at an exponent for which StaysNormal holds.
inline Extended RoundNormal(bool negative, int exponent, std::uint64_t significand, std::uint64_t extra, Flags& flags) {
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  if (extra != 0) flags.raised |= kInexactFlag;
  if (extra > kHalf || (extra == kHalf && (significand & 1))) {
    if (++significand == 0) {
      significand = kExtendedIntegerBit;
      ++exponent;
    }
  }
  return MakeExtended(negative, exponent, significand);
}

}  // namespace internal

Extended Subtract(Extended a, Extended b, Flags& flags);

// Add, Multiply, Divide, SquareRoot, RoundToInteger and LessOrEqual take
// normal operands inline (Add those of one sign, SquareRoot positive ones),
// for results that stay normal; they give what the general paths give, and
// hand every other case to them.
inline Extended Add(Extended a, Extended b, Flags& flags) {
  if (internal::IsNormal(a) && internal::IsNormal(b) && SignOf(a) == SignOf(b)) {
    const bool a_larger = ExponentOf(a) >= ExponentOf(b);
    const Extended x = a_larger ? a : b, y = a_larger ? b : a;
    const int exponent = ExponentOf(x);
    if (internal::StaysNormal(exponent + 1)) {
      const UInt128 smaller = ShiftRightJam({y.significand, 0}, exponent - ExponentOf(y));
      const std::uint64_t high = x.significand + smaller.high;
      if (high < x.significand) {  // carried into bit 64
        const UInt128 sum = ShiftRightJam({high, smaller.low}, 1);
        return internal::RoundNormal(SignOf(a), exponent + 1, sum.high | kExtendedIntegerBit, sum.low, flags);
      }
      return internal::RoundNormal(SignOf(a), exponent, high, smaller.low, flags);
    }
  }
  return general::Add(a, b, flags);
}

inline Extended Multiply(Extended a, Extended b, Flags& flags) {
  if (internal::IsNormal(a) && internal::IsNormal(b)) {
    UInt128 product = calc::Multiply(a.significand, b.significand);
    int exponent = ExponentOf(a) + ExponentOf(b) - kExtendedBias + 1;
    if (!(product.high & kExtendedIntegerBit)) {
      product = ShiftLeft(product, 1);
      --exponent;
    }
    if (internal::StaysNormal(exponent))
      return internal::RoundNormal(SignOf(a) != SignOf(b), exponent, product.high, product.low, flags);
  }
  return general::Multiply(a, b, flags);
}

inline Extended Divide(Extended a, Extended b, Flags& flags) {
  if (internal::IsNormal(a) && internal::IsNormal(b)) {
    // A quotient of 64 bits with its top bit set: a's significand * 2^63 or 2^64.
    const bool shift_down = a.significand >= b.significand;
    const int exponent = ExponentOf(a) - ExponentOf(b) + kExtendedBias - (shift_down ? 0 : 1);
    if (internal::StaysNormal(exponent)) {
      const UInt128 dividend =
          shift_down ? UInt128{a.significand >> 1, a.significand << 63} : UInt128{a.significand, 0};
      const QuotientRemainder q = calc::Divide(dividend, b.significand);
      // The remainder against half the divisor gives the half bit and the sticky bit.
      constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
      const std::uint64_t rest = b.significand - q.remainder;
      const std::uint64_t extra = q.remainder == 0      ? 0
                                  : q.remainder > rest  ? kHalf | 1
                                  : q.remainder == rest ? kHalf
                                                        : 1;
      return internal::RoundNormal(SignOf(a) != SignOf(b), exponent, q.quotient, extra, flags);
    }
  }
  return general::Divide(a, b, flags);
}

inline Extended SquareRoot(Extended a, Flags& flags) {
  if (internal::IsNormal(a) && !SignOf(a)) {
    // An even power of two comes out of the root: the significand times 2^63
    // or 2^64 is a 128-bit integer whose root has exactly 64 bits.
    const int unbiased = ExponentOf(a) - kExtendedBias;
    const UInt128 radicand =
        (unbiased & 1) ? UInt128{a.significand, 0} : UInt128{a.significand >> 1, a.significand << 63};
    const auto [root, remainder] = SquareRootRemainder(radicand);
    // No root of an integer lies halfway between two integers.
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    const bool above_half = remainder.high != 0 || remainder.low > root;
    const std::uint64_t extra = remainder == UInt128{0, 0} ? 0 : above_half ? kHalf | 1 : 1;
    // The root of a normal lies well inside the normal range.
    return internal::RoundNormal(false, (unbiased >> 1) + kExtendedBias, root, extra, flags);
  }
  return general::SquareRoot(a, flags);
}

// Rounds to an integer, nearest even; -0.4 gives -0.
inline Extended RoundToInteger(Extended a, Flags& flags) {
  const int unbiased = ExponentOf(a) - kExtendedBias;
  if (internal::IsNormal(a) && unbiased >= 0 && unbiased < 63) {
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    const int shift = 63 - unbiased;
    std::uint64_t integer = a.significand >> shift;
    const std::uint64_t fraction = a.significand << (64 - shift);
    if (fraction != 0) flags.raised |= kInexactFlag;
    if (fraction > kHalf || (fraction == kHalf && (integer & 1))) ++integer;
    if (integer >> (unbiased + 1)) return MakeExtended(SignOf(a), ExponentOf(a) + 1, kExtendedIntegerBit);
    return MakeExtended(SignOf(a), ExponentOf(a), integer << shift);
  }
  return general::RoundToInteger(a, flags);
}

// Ordered comparisons: false when either operand is a NaN, which is then an
// invalid operation (as the unit's signalling compare has it).
bool Less(Extended a, Extended b, Flags& flags);
inline bool LessOrEqual(Extended a, Extended b, Flags& flags) {
  if (internal::IsNormal(a) && internal::IsNormal(b)) {
    if (SignOf(a) != SignOf(b)) return SignOf(a);
    // Normals order as their exponent and significand read as one integer.
    const UInt128 x{static_cast<std::uint64_t>(ExponentOf(a)), a.significand};
    const UInt128 y{static_cast<std::uint64_t>(ExponentOf(b)), b.significand};
    return SignOf(a) ? !calc::Less(x, y) : !calc::Less(y, x);
  }
  return general::LessOrEqual(a, b, flags);
}
// Equality; a quiet NaN compares unequal without a flag.
bool Equal(Extended a, Extended b, Flags& flags);

}  // namespace calc::soft
