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
//
// Each operation has one core, which takes the operands' parts and does the
// significand's work. Add, Multiply, Divide and SquareRoot end in
// RoundAndPack, the one routine that rounds a result to the format and
// decides overflow and underflow; RoundToInteger, whose result is always in
// range, rounds at the binary point with the same RoundToNearestEven. The
// operations below take normal operands straight to their core, inline;
// general:: takes every operand (NaNs, infinities, zeros, denormals) and
// hands the finite ones to the same core.
#pragma once

#include <bit>
#include <cstdint>

#include "calc/exception_flags.h"
#include "calc/extended.h"
#include "calc/uint128.h"

namespace calc::soft {

struct Flags {
  std::uint16_t raised = 0;
};

namespace general {
Extended Add(Extended a, Extended b, Flags& flags);
Extended Multiply(Extended a, Extended b, Flags& flags);
Extended Divide(Extended a, Extended b, Flags& flags);
Extended SquareRoot(Extended a, Flags& flags);
Extended RoundToInteger(Extended a, Flags& flags);
bool LessOrEqual(Extended a, Extended b, Flags& flags);
}  // namespace general

namespace internal {

inline constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;  // of an extra word

// True for the normals: an exponent of 1 to 32766 with the integer bit set.
constexpr bool IsNormal(Extended a) {
  return static_cast<unsigned>(ExponentOf(a) - 1) < kExtendedMaxExponent - 1 && (a.significand & kExtendedIntegerBit);
}

// True for a biased result exponent that stays normal even when rounding
// carries it one binade up: 1 to 32765.
constexpr bool StaysNormal(int exponent) { return static_cast<unsigned>(exponent - 1) < kExtendedMaxExponent - 2; }

// A finite nonzero value as sign, exponent and a significand with bit 63 set;
// denormals get an exponent of 0 or below. value = significand * 2^(exponent - 16383 - 63).
struct Parts {
  bool negative;
  int exponent;
  std::uint64_t significand;
};

constexpr Parts PartsOfNormal(Extended a) { return {SignOf(a), ExponentOf(a), a.significand}; }

struct Rounded {
  std::uint64_t significand;
  std::uint64_t carried;  // 1 when all ones rounded up to 2^64 (significand 0)
};

// 1 when significand + extra / 2^64 rounds up to the nearest even integer:
// extra above one half, or one half and the significand odd.
constexpr std::uint64_t RoundsUp(std::uint64_t significand, std::uint64_t extra) {
  return extra > kHalf - (significand & 1);
}

// Rounds significand + extra / 2^64 to an integer, nearest even, where up is
// RoundsUp(significand, extra): a division or a square root knows it sooner
// than it can put extra together. Raises inexact when extra is not 0.
// Without branches on the bits: they are what a branch predictor cannot learn.
constexpr Rounded RoundToNearestEven(std::uint64_t significand, std::uint64_t extra, std::uint64_t up, Flags& flags) {
  flags.raised |= static_cast<std::uint16_t>(-static_cast<unsigned>(extra != 0) & kInexactFlag);
  const std::uint64_t rounded = significand + up;
  return {rounded, rounded < up};
}

constexpr Rounded RoundToNearestEven(std::uint64_t significand, std::uint64_t extra, Flags& flags) {
  return RoundToNearestEven(significand, extra, RoundsUp(significand, extra), flags);
}

// RoundAndPack where the exponent leaves StaysNormal: from 32767 up an
// infinity; at 32766, the largest binade, a carry that reaches infinity; from
// 0 down a denormal, or the smallest normal when it rounds up to it.
[[gnu::cold]] Extended RoundAndPackOutOfRange(bool negative, int exponent, std::uint64_t significand,
                                              std::uint64_t extra, Flags& flags);

// The one place that rounds: the exact result is (significand + extra / 2^64)
// * 2^(exponent - 16383 - 63), significand with bit 63 set, and every bit of
// the result beyond 64 folded into extra (bit 63 the half, the rest sticky).
// Rounds to nearest even; a result beyond the range becomes an infinity
// (overflow and inexact), one below the normals a denormal rounded at its own
// precision (underflow when tiny after rounding and inexact). The rare
// exponents go to RoundAndPackOutOfRange, so that the common case stays a
// few instructions inline. up is RoundsUp(significand, extra), as
// RoundToNearestEven takes it.
inline Extended RoundAndPack(bool negative, int exponent, std::uint64_t significand, std::uint64_t extra,
                             std::uint64_t up, Flags& flags) {
  if (!StaysNormal(exponent)) [[unlikely]]
    return RoundAndPackOutOfRange(negative, exponent, significand, extra, flags);
  const Rounded r = RoundToNearestEven(significand, extra, up, flags);
  // A carry out of 64 bits (from all ones only) leaves 1.000... one binade up.
  if (r.carried) [[unlikely]]
    return MakeExtended(negative, exponent + 1, kExtendedIntegerBit);
  return MakeExtended(negative, exponent, r.significand);
}

inline Extended RoundAndPack(bool negative, int exponent, std::uint64_t significand, std::uint64_t extra,
                             Flags& flags) {
  return RoundAndPack(negative, exponent, significand, extra, RoundsUp(significand, extra), flags);
}

// a when pick, else b; without a branch, since which operand is the larger
// is what a predictor cannot learn.
constexpr Parts Select(bool pick, Parts a, Parts b) {
  const std::uint64_t mask = 0 - static_cast<std::uint64_t>(pick);
  const auto exponent_mask = static_cast<int>(mask);
  return {static_cast<bool>((a.negative & pick) | (b.negative & !pick)),
          (a.exponent & exponent_mask) | (b.exponent & ~exponent_mask),
          (a.significand & mask) | (b.significand & ~mask)};
}

// The significand of the operand of the smaller exponent, times 2^64 and
// shifted right by the difference of the exponents, with a sticky bit beyond
// 128 bits.
inline UInt128 Aligned(std::uint64_t significand, int distance) {
  return distance < 64 ? UInt128{significand >> distance, (significand << 1) << (63 - distance)}
                       : ShiftRightJam128({significand, 0}, distance);
}

// x + y. Aligns the smaller magnitude to the larger with 64 bits below it
// (jammed beyond those), adds or subtracts, and rounds; an exact zero
// difference is +0.
inline Extended AddParts(Parts x, Parts y, Flags& flags) {
  if (x.negative == y.negative) {
    // A sum may take either of equal exponents first, and so need not wait
    // for the significands to choose.
    const bool swap = x.exponent < y.exponent;
    const Parts large = Select(swap, y, x), small = Select(swap, x, y);
    const UInt128 aligned = Aligned(small.significand, large.exponent - small.exponent);
    const std::uint64_t high = large.significand + aligned.high;
    const std::uint64_t carry = high < aligned.high;  // into bit 64: one bit right, the lost one sticky
    const std::uint64_t significand = (high >> carry) | (carry << 63);
    const std::uint64_t extra = (aligned.low >> carry) | (aligned.low & carry) | ((high & carry) << 63);
    return RoundAndPack(large.negative, large.exponent + static_cast<int>(carry), significand, extra, flags);
  }
  const bool swap = (x.exponent < y.exponent) | ((x.exponent == y.exponent) & (x.significand < y.significand));
  const Parts large = Select(swap, y, x), small = Select(swap, x, y);
  const UInt128 aligned = Aligned(small.significand, large.exponent - small.exponent);
  const UInt128 difference = Subtract128({large.significand, 0}, aligned);
  if (difference.high == 0 && difference.low == 0) return MakeExtended(false, 0, 0);
  const int shift = difference.high != 0 ? std::countl_zero(difference.high) : 64 + std::countl_zero(difference.low);
  const UInt128 normalised = ShiftLeft128(difference, shift);
  return RoundAndPack(large.negative, large.exponent - shift, normalised.high, normalised.low, flags);
}

// x * y: the 128-bit product, normalised, rounded.
inline Extended MultiplyParts(Parts x, Parts y, Flags& flags) {
  const UInt128 product = Multiply64To128(x.significand, y.significand);
  // In [2^126, 2^128): one bit left when bit 127 is clear.
  const std::uint64_t shift = (product.high >> 63) ^ 1;
  const std::uint64_t high = (product.high << shift) | ((product.low >> 63) & shift);
  const int exponent = x.exponent + y.exponent - kExtendedBias + 1 - static_cast<int>(shift);
  return RoundAndPack(x.negative != y.negative, exponent, high, product.low << shift, flags);
}

// x / y: a 64-bit quotient with its top bit set, from x's significand * 2^63
// or 2^64; its remainder against half the divisor says whether it rounds up.
// `divide` gives the quotient of the significands as Divide128By64 does (a
// division by a constant may take its reciprocal).
template <class DivideSignificands>
inline Extended DivideParts(Parts x, Parts y, Flags& flags, DivideSignificands divide) {
  const std::uint64_t shift_down = x.significand >= y.significand;
  const UInt128 dividend{x.significand >> shift_down, (x.significand << 63) & (0 - shift_down)};
  const int exponent = x.exponent - y.exponent + kExtendedBias - 1 + static_cast<int>(shift_down);
  const QuotientRemainder q = divide(dividend, y.significand);
  // Above the rest of the divisor, the remainder puts the quotient's fraction
  // above one half. It is never one half itself: a dividend x 2^k equal to
  // (q + 1/2) y would make 2q + 1, odd and above 2^64, a divisor of x, which
  // is below 2^64.
  const std::uint64_t up = q.remainder > y.significand - q.remainder;
  return RoundAndPack(x.negative != y.negative, exponent, q.quotient, (up << 63) | (q.remainder != 0), up, flags);
}

inline Extended DivideParts(Parts x, Parts y, Flags& flags) {
  return DivideParts(x, y, flags, [](UInt128 a, std::uint64_t d) { return Divide128By64(a, d); });
}

// sqrt(x), x positive. An even power of two comes out of the root: the
// significand times 2^63 or 2^64 is a 128-bit integer whose root has exactly
// 64 bits, and its remainder gives the bits beyond them (no root of an
// integer lies halfway between two integers). Mostly the estimate of the
// root decides them on its own: its fraction, away from 0 and from one half
// by more than its error, says that the root is no integer (sticky) and on
// which side of the half it lies, and so whether it rounds up.
inline Extended SquareRootParts(Parts x, Flags& flags) {
  const int unbiased = x.exponent - kExtendedBias;
  const std::uint64_t even = (unbiased & 1) ^ 1;
  const UInt128 radicand{x.significand >> even, (x.significand << 63) & (0 - even)};
  const int exponent = (unbiased >> 1) + kExtendedBias;
  const RootEstimate estimate = EstimateRoot(radicand);
  // The fraction modulo one half, from the margin to one half less the margin.
  if ((estimate.fraction & (kHalf - 1)) - kRootEstimateMargin < kHalf - 2 * kRootEstimateMargin) [[likely]]
    return RoundAndPack(false, exponent, estimate.integer, (estimate.fraction & kHalf) | 1, estimate.fraction >> 63,
                        flags);
  const RootRemainder r = SettleRoot(radicand, estimate);
  const std::uint64_t above_half = (r.remainder.high != 0) | (r.remainder.low > r.root);
  const std::uint64_t sticky = (r.remainder.high | r.remainder.low) != 0;
  return RoundAndPack(false, exponent, r.root, (above_half << 63) | sticky, flags);
}

// x rounded to an integer, nearest even, for x below 2^63; -0.4 gives -0.
inline Extended RoundToIntegerParts(Parts x, Flags& flags) {
  const int unbiased = x.exponent - kExtendedBias;
  if (unbiased < 0) {
    // All of it is fraction: 0 or 1.
    const UInt128 fraction = ShiftRightJam128({x.significand, 0}, -1 - unbiased);
    const std::uint64_t one = RoundToNearestEven(0, fraction.high | (fraction.low != 0), flags).significand;
    return MakeExtended(x.negative, kExtendedBias & static_cast<int>(0 - one), one << 63);
  }
  const int shift = 63 - unbiased;
  const Rounded r = RoundToNearestEven(x.significand >> shift, x.significand << (64 - shift), flags);
  // Rounded up to 2^(unbiased + 1): 1.000... one binade up (the shift then wraps it to 0).
  const std::uint64_t carried = r.significand >> (unbiased + 1);
  return MakeExtended(x.negative, x.exponent + static_cast<int>(carried), (r.significand << shift) | (carried << 63));
}

// a <= b for values that are not NaNs: -0 and +0 are equal, and values of one
// sign order as their exponent and significand read as one integer.
constexpr bool OrderedLessOrEqual(Extended a, Extended b) {
  if (SignOf(a) != SignOf(b)) return SignOf(a) || ((a.significand | b.significand) == 0);
  const UInt128 x{static_cast<std::uint64_t>(ExponentOf(a)), a.significand};
  const UInt128 y{static_cast<std::uint64_t>(ExponentOf(b)), b.significand};
  return SignOf(a) ? !Less128(x, y) : !Less128(y, x);
}

}  // namespace internal

// Add, Multiply, Divide, SquareRoot, RoundToInteger and LessOrEqual take
// normal operands (SquareRoot positive ones, RoundToInteger those below 2^63)
// to their core inline, and every other case to general::.
inline Extended Add(Extended a, Extended b, Flags& flags) {
  if (internal::IsNormal(a) && internal::IsNormal(b))
    return internal::AddParts(internal::PartsOfNormal(a), internal::PartsOfNormal(b), flags);
  return general::Add(a, b, flags);
}

inline Extended Multiply(Extended a, Extended b, Flags& flags) {
  if (internal::IsNormal(a) && internal::IsNormal(b))
    return internal::MultiplyParts(internal::PartsOfNormal(a), internal::PartsOfNormal(b), flags);
  return general::Multiply(a, b, flags);
}

inline Extended Divide(Extended a, Extended b, Flags& flags) {
  if (internal::IsNormal(a) && internal::IsNormal(b))
    return internal::DivideParts(internal::PartsOfNormal(a), internal::PartsOfNormal(b), flags);
  return general::Divide(a, b, flags);
}

// Divide with a normal divisor known in advance and reciprocal =
// ReciprocalOf(b.significand): the same bits and flags, without a division.
inline Extended DivideByConstant(Extended a, Extended b, std::uint64_t reciprocal, Flags& flags) {
  if (internal::IsNormal(a))
    return internal::DivideParts(
        internal::PartsOfNormal(a), internal::PartsOfNormal(b), flags,
        [reciprocal](UInt128 n, std::uint64_t d) { return Divide128By64ByReciprocal(n, d, reciprocal); });
  return general::Divide(a, b, flags);
}

inline Extended SquareRoot(Extended a, Flags& flags) {
  if (internal::IsNormal(a) && !SignOf(a)) return internal::SquareRootParts(internal::PartsOfNormal(a), flags);
  return general::SquareRoot(a, flags);
}

// Rounds to an integer, nearest even; -0.4 gives -0.
inline Extended RoundToInteger(Extended a, Flags& flags) {
  if (internal::IsNormal(a) && ExponentOf(a) < kExtendedBias + 63)
    return internal::RoundToIntegerParts(internal::PartsOfNormal(a), flags);
  return general::RoundToInteger(a, flags);
}

// An ordered comparison: false when either operand is a NaN, which is then
// an invalid operation (as the unit's signalling compare has it).
inline bool LessOrEqual(Extended a, Extended b, Flags& flags) {
  if (internal::IsNormal(a) && internal::IsNormal(b)) return internal::OrderedLessOrEqual(a, b);
  return general::LessOrEqual(a, b, flags);
}

}  // namespace calc::soft
