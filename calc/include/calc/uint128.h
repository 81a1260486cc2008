// SPDX-License-Identifier: MIT
// Unsigned 128-bit integers as two 64-bit halves, for the software extended
// arithmetic: full products, a 128-by-64 division and shifts that keep a
// sticky bit. GCC and Clang use their 128-bit type, MSVC on x64 its
// intrinsics; every other compiler gets the portable versions, which the
// tests check against those.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#if defined(_MSC_VER) && defined(_M_X64) && !defined(__clang__)
#include <intrin.h>

#include <type_traits>
#endif

namespace calc {

struct UInt128 {
  std::uint64_t high;
  std::uint64_t low;

  friend constexpr bool operator==(const UInt128&, const UInt128&) = default;
};

constexpr bool Less(UInt128 a, UInt128 b) { return a.high < b.high || (a.high == b.high && a.low < b.low); }

constexpr UInt128 Add(UInt128 a, UInt128 b) {
  const std::uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < a.low), low};
}

// Returns a - b modulo 2^128.
constexpr UInt128 Subtract(UInt128 a, UInt128 b) { return {a.high - b.high - (a.low < b.low), a.low - b.low}; }

// Returns a shifted left by 0 to 127 bits; the bits shifted out are lost.
constexpr UInt128 ShiftLeft(UInt128 a, int count) {
  if (count == 0) return a;
  if (count >= 64) return {a.low << (count - 64), 0};
  return {(a.high << count) | (a.low >> (64 - count)), a.low << count};
}

// Returns a shifted right by `count` bits, with bit 0 set when any 1 was
// shifted out ("jamming"), so that rounding still sees that the value was
// above the kept bits. Any count of 128 or more leaves 0 or 1.
constexpr UInt128 ShiftRightJam(UInt128 a, int count) {
  if (count == 0) return a;
  if (count < 64) {
    const bool lost = (a.low << (64 - count)) != 0;
    return {a.high >> count, (a.high << (64 - count)) | (a.low >> count) | lost};
  }
  if (count < 128) {
    const int inner = count - 64;
    const std::uint64_t lost_bits = inner == 0 ? a.low : (a.low | (a.high << (64 - inner)));
    return {0, (inner == 0 ? a.high : a.high >> inner) | (lost_bits != 0)};
  }
  return {0, (a.high | a.low) != 0};
}

// The full product of two 64-bit integers, from 32-bit halves.
constexpr UInt128 PortableMultiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a_low = a & 0xFFFFFFFF, a_high = a >> 32;
  const std::uint64_t b_low = b & 0xFFFFFFFF, b_high = b >> 32;
  const std::uint64_t low_low = a_low * b_low;
  const std::uint64_t middle_1 = a_high * b_low + (low_low >> 32);  // cannot overflow
  const std::uint64_t middle_2 = a_low * b_high + (middle_1 & 0xFFFFFFFF);
  return {a_high * b_high + (middle_1 >> 32) + (middle_2 >> 32), (middle_2 << 32) | (low_low & 0xFFFFFFFF)};
}

struct QuotientRemainder {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

// Divides a by d, two 32-bit quotient digits at a time (long division with
// a normalised divisor, each digit estimated from the divisor's top half and
// corrected at most twice). Needs a.high < d, so that the quotient fits.
constexpr QuotientRemainder PortableDivide(UInt128 a, std::uint64_t d) {
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const int shift = std::countl_zero(d);
  d <<= shift;
  a = ShiftLeft(a, shift);
  const std::uint64_t d_high = d >> 32, d_low = d & 0xFFFFFFFF;
  std::uint64_t upper = a.high;
  std::uint64_t quotient = 0;
  for (int half = 1; half >= 0; --half) {
    const std::uint64_t next_digit = (a.low >> (32 * half)) & 0xFFFFFFFF;
    std::uint64_t q = upper / d_high;
    std::uint64_t r = upper - q * d_high;
    while (q >= kBase || q * d_low > ((r << 32) | next_digit)) {
      --q;
      r += d_high;
      if (r >= kBase) break;
    }
    quotient = (quotient << 32) | q;
    upper = ((upper << 32) | next_digit) - q * d;
  }
  return {quotient, upper >> shift};
}

constexpr UInt128 Multiply(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
  __extension__ using U128 = unsigned __int128;
  const U128 product = static_cast<U128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#elif defined(_MSC_VER) && defined(_M_X64) && !defined(__clang__)
  if (std::is_constant_evaluated()) return PortableMultiply(a, b);
  std::uint64_t high;
  const std::uint64_t low = _umul128(a, b, &high);
  return {high, low};
#else
  return PortableMultiply(a, b);
#endif
}

// Needs a.high < d, so that the quotient fits in 64 bits.
inline QuotientRemainder Divide(UInt128 a, std::uint64_t d) {
#if defined(__SIZEOF_INT128__)
  __extension__ using U128 = unsigned __int128;
  const U128 dividend = (static_cast<U128>(a.high) << 64) | a.low;
  // The remainder is below 2^64, so its low word is all of it.
  const auto quotient = static_cast<std::uint64_t>(dividend / d);
  return {quotient, a.low - quotient * d};
#elif defined(_MSC_VER) && defined(_M_X64) && !defined(__clang__)
  std::uint64_t remainder;
  const std::uint64_t quotient = _udiv128(a.high, a.low, d, &remainder);
  return {quotient, remainder};
#else
  return PortableDivide(a, d);
#endif
}

// Returns floor(sqrt(a)) one bit at a time. Needs a.high >= 2^62, so that
// the root has exactly 64 bits.
constexpr std::uint64_t BitwiseSquareRoot(UInt128 a) {
  std::uint64_t root = 0;
  for (int bit = 63; bit >= 0; --bit) {
    const std::uint64_t candidate = root | (std::uint64_t{1} << bit);
    if (!Less(a, Multiply(candidate, candidate))) root = candidate;
  }
  return root;
}

struct RootRemainder {
  std::uint64_t root;
  UInt128 remainder;
};

// Returns floor(sqrt(a)) and a - floor(sqrt(a))^2. Needs a.high >= 2^62, so
// that the root has exactly 64 bits. A double's root of the top word gives
// about 50 bits, one Newton step on the exact remainder the rest, and the
// last bit is settled exactly. Only signed conversions are used: processors
// have them as one instruction. Where double arithmetic would run on the x87
// unit (i386 without SSE2), it goes bit by bit instead.
inline RootRemainder SquareRootRemainder(UInt128 a) {
  constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
#if defined(__i386__) && !defined(__SSE2_MATH__)
  std::uint64_t root = BitwiseSquareRoot(a);
#else
  constexpr double kTwoTo63 = 9223372036854775808.0;
  constexpr double kBelowTwoTo63 = kTwoTo63 - 1024;  // the largest double below it
  constexpr double kTwoTo31TimesRootOf2 = 2147483648.0 * 1.4142135623730951;
  // sqrt(a.high) * 2^31, half the root: from 2^62 to 2^63, within 2^12.
  const double half = std::sqrt(static_cast<double>(static_cast<std::int64_t>(a.high >> 1))) * kTwoTo31TimesRootOf2;
  std::uint64_t root = static_cast<std::uint64_t>(static_cast<std::int64_t>(half < kTwoTo63 ? half : kBelowTwoTo63))
                       << 1;
  // root += (a - root^2) / (2 root). The remainder is below 2^78 in magnitude
  // and the step below 2^14. With g = remainder / 2^40 and the fixed-point
  // reciprocal 2^86 / half = 2^88 / (2 root) of 24 bits, which is ready as
  // soon as the remainder is, the step is g * reciprocal / 2^48, to within one.
  const auto reciprocal = static_cast<std::int64_t>(77371252455336267181195264.0 / half);  // 2^86 / half
  const UInt128 gap = Subtract(a, Multiply(root, root));                                   // two's complement
  const auto scaled_gap = static_cast<std::int64_t>((gap.high << 24) | (gap.low >> 40));
  const std::int64_t step = (scaled_gap * reciprocal) >> 48;
  const std::uint64_t stepped = root + static_cast<std::uint64_t>(step);
  root = step >= 0 && stepped < root ? kAllOnes : stepped;
#endif
  // Now within one or two of the root; settle it exactly.
  UInt128 square = Multiply(root, root);
  while (Less(a, square)) {
    --root;
    square = Multiply(root, root);
  }
  UInt128 remainder = Subtract(a, square);
  // (root + 1)^2 <= a while the remainder exceeds 2 root.
  while (root != kAllOnes && Less(UInt128{root >> 63, root << 1}, remainder)) {
    remainder = Subtract(remainder, UInt128{root >> 63, (root << 1) | 1});
    ++root;
  }
  return {root, remainder};
}

// Returns floor(sqrt(a)). Needs a.high >= 2^62.
inline std::uint64_t IntegerSquareRoot(UInt128 a) { return SquareRootRemainder(a).root; }

}  // namespace calc
