// SPDX-License-Identifier: MIT
// Unsigned 128-bit integers as two 64-bit halves, for the software extended
// arithmetic: full products, a 128-by-64 division, a square root with its
// remainder, and shifts that keep a sticky bit. GCC and Clang have a 128-bit
// type for the product and the division (on x86-64 the division is the
// processor's instruction); the portable versions stand in where there is
// none, and the tests hold them against it.
//
//   Multiply64To128(2^63, 6)   -> {3, 0}
//   Divide128By64({1, 0}, 3)   -> quotient 0x5555555555555555, remainder 1
//   ShiftRightJam128({0, 9}, 2) -> {0, 3}: 9 / 4 is 2, and the 1 shifted out sets bit 0
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

namespace calc {

struct UInt128 {
  std::uint64_t high;
  std::uint64_t low;

  friend constexpr bool operator==(const UInt128&, const UInt128&) = default;
};

constexpr bool Less128(UInt128 a, UInt128 b) { return a.high < b.high || (a.high == b.high && a.low < b.low); }

// Returns a - b modulo 2^128.
constexpr UInt128 Subtract128(UInt128 a, UInt128 b) { return {a.high - b.high - (a.low < b.low), a.low - b.low}; }

// Returns a shifted left by 0 to 127 bits; the bits shifted out are lost.
constexpr UInt128 ShiftLeft128(UInt128 a, int count) {
  if (count == 0) return a;
  if (count >= 64) return {a.low << (count - 64), 0};
  return {(a.high << count) | (a.low >> (64 - count)), a.low << count};
}

// Returns a shifted right by `count` bits, with bit 0 set when any 1 was
// shifted out ("jamming"), so that rounding still sees that the value was
// above the kept bits. Any count of 128 or more leaves 0 or 1.
constexpr UInt128 ShiftRightJam128(UInt128 a, int count) {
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
constexpr UInt128 PortableMultiply64To128(std::uint64_t a, std::uint64_t b) {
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
constexpr QuotientRemainder PortableDivide128By64(UInt128 a, std::uint64_t d) {
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const int shift = std::countl_zero(d);
  d <<= shift;
  a = ShiftLeft128(a, shift);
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

constexpr UInt128 Multiply64To128(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
  __extension__ using U128 = unsigned __int128;
  const U128 product = static_cast<U128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  return PortableMultiply64To128(a, b);
#endif
}

// Needs a.high < d, so that the quotient fits in 64 bits: on x86-64 the
// processor's own divide instruction does it in one step, and traps on a
// quotient any wider. (The 128-bit type's division is a call into the
// compiler's run time, which must allow for a quotient of any size.)
constexpr QuotientRemainder Divide128By64(UInt128 a, std::uint64_t d) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (!std::is_constant_evaluated()) {
    std::uint64_t quotient, remainder;
    __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(a.low), "d"(a.high), "rm"(d) : "cc");
    return {quotient, remainder};
  }
#endif
#if defined(__SIZEOF_INT128__)
  __extension__ using U128 = unsigned __int128;
  const U128 dividend = (static_cast<U128>(a.high) << 64) | a.low;
  // The remainder is below 2^64, so its low word is all of it.
  const auto quotient = static_cast<std::uint64_t>(dividend / d);
  return {quotient, a.low - quotient * d};
#else
  return PortableDivide128By64(a, d);
#endif
}

// floor((2^128 - 1) / d) - 2^64 for a d with bit 63 set: the reciprocal
// that Divide128By64ByReciprocal takes.
constexpr std::uint64_t ReciprocalOf(std::uint64_t d) {
  return PortableDivide128By64({~d, ~std::uint64_t{0}}, d).quotient;
}

// As Divide128By64 for a d with bit 63 set, from its reciprocal: two products
// and two corrections (the division by an invariant integer of Moller and
// Granlund), for divisors known in advance. The first correction goes either
// way on varied input, so it is made without a branch; the second is rare.
constexpr QuotientRemainder Divide128By64ByReciprocal(UInt128 a, std::uint64_t d, std::uint64_t reciprocal) {
  const UInt128 product = Multiply64To128(reciprocal, a.high);
  const std::uint64_t low = product.low + a.low;
  std::uint64_t quotient = product.high + a.high + (low < product.low) + 1;
  std::uint64_t remainder = a.low - quotient * d;
  const std::uint64_t too_far = 0 - static_cast<std::uint64_t>(remainder > low);
  quotient += too_far;
  remainder += d & too_far;
  if (remainder >= d) [[unlikely]] {
    ++quotient;
    remainder -= d;
  }
  return {quotient, remainder};
}

struct RootRemainder {
  std::uint64_t root;
  UInt128 remainder;
};

namespace internal {

// 2^15 / sqrt(X) and its square at the middle of each of the 768 intervals
// of width 1/1024 that X = x / 2^64 falls into for x from 2^62 up, indexed
// by x >> 54 less 256: ten bits of 1 / sqrt(X), which lies in (1, 2]. The
// square comes with it, so that the first step need not wait to make it.
struct ReciprocalRootTable {
  struct Entry {
    std::uint32_t root;    // below 2^16
    std::uint32_t square;  // root * root
  };
  Entry entry[768];
};

constexpr ReciprocalRootTable MakeReciprocalRootTable() {
  ReciprocalRootTable table{};
  for (int i = 0; i < 768; ++i) {
    // 2^15 * sqrt(1024 / (i + 256.5)) = sqrt(2^41 / (2i + 513)).
    const std::uint64_t square = (std::uint64_t{1} << 41) / static_cast<std::uint64_t>(2 * i + 513);
    std::uint64_t root = 0;
    for (int bit = 16; bit >= 0; --bit) {
      const std::uint64_t candidate = root | (std::uint64_t{1} << bit);
      if (candidate * candidate <= square) root = candidate;
    }
    table.entry[i] = {static_cast<std::uint32_t>(root), static_cast<std::uint32_t>(root * root)};
  }
  return table;
}

inline constexpr ReciprocalRootTable kReciprocalRoot = MakeReciprocalRootTable();

}  // namespace internal

// sqrt(a) to within 2^-12 (below it, as the step leaves it), as an integer
// part and a fraction of 2^64.
struct RootEstimate {
  std::uint64_t integer;
  std::uint64_t fraction;
};

// The estimate's largest error, as a fraction of 2^64, with room to spare:
// a fraction this far from 0 and from one half decides the root's bits.
inline constexpr std::uint64_t kRootEstimateMargin = std::uint64_t{1} << 56;  // 2^-8

// sqrt(a) for a.high >= 2^62, so that the root has exactly 64 bits. Integers
// only, so that no floating-point flag of the caller's is touched. From the
// table, two coupled steps (Goldschmidt's) refine g = sqrt(X) and
// h = 1 / (2 sqrt(X)) together, each by the factor (3 - X y^2) / 2 with
// X y^2 = 2 g h: the two products of a step are independent, so the chain is
// four products long where Newton's steps on 1 / sqrt(X) alone take six and
// one more for the root. Then one Newton step on the exact remainder, with
// 34 bits below the point.
inline RootEstimate EstimateRoot(UInt128 a) {
  const std::uint64_t x = a.high;  // X = x / 2^64, from 1/4 up to 1
  const internal::ReciprocalRootTable::Entry& start = internal::kReciprocalRoot.entry[(x >> 54) - 256];
  // g and h as g 2^63 and h 2^63 (g below 2, h below 1); X y^2 as 2^62 X y^2.
  const std::uint64_t g0 = Multiply64To128(x, std::uint64_t{start.root} << 48).high;
  const std::uint64_t h0 = std::uint64_t{start.root} << 47;
  const std::uint64_t xy0_squared = Multiply64To128(x, std::uint64_t{start.square} << 32).high;
  // v (3 - X y^2) / 2 = v + v / 2 - v X y^2 / 2; the sums wrap and come back.
  const std::uint64_t g1 = g0 + (g0 >> 1) - (Multiply64To128(g0, xy0_squared).high << 1);
  const std::uint64_t h1 = h0 + (h0 >> 1) - (Multiply64To128(h0, xy0_squared).high << 1);
  const std::uint64_t xy1_squared = Multiply64To128(g1, h1).high << 2;  // as 2^63 X y^2
  const std::uint64_t g2 = g1 + (g1 >> 1) - Multiply64To128(g1, xy1_squared).high;
  const std::uint64_t h2 = h1 + (h1 >> 1) - Multiply64To128(h1, xy1_squared).high;
  // sqrt(a) = 2^64 g, good to about 37 bits, which may land a little above 2^64 - 1.
  const std::uint64_t estimate = g2 >> 63 ? ~std::uint64_t{0} : g2 << 1;
  // root += (a - estimate^2) / (2 sqrt(a)) = (a - estimate^2) h / 2^64. The
  // gap, in two's complement, is below 2^92 either way; its bits from 29 up
  // are a signed word, whose product with h is the step times 2^34 (the
  // unsigned product less h for a negative word). The step leaves out
  // (estimate - sqrt(a))^2 / (2 sqrt(a)), below 2^-12, and truncates.
  const UInt128 gap = Subtract128(a, Multiply64To128(estimate, estimate));
  const std::uint64_t word = (gap.high << 35) | (gap.low >> 29);
  const std::uint64_t step = Multiply64To128(word, h2).high - (h2 & (0 - (word >> 63)));
  return {estimate + static_cast<std::uint64_t>(static_cast<std::int64_t>(step) >> 34), step << 30};
}

// floor(sqrt(a)) and a - floor(sqrt(a))^2 from an estimate within 2^-7 of
// sqrt(a), above or below: 2^-7 below the estimate lies the root or one
// less, mostly the former; one exact comparison settles it.
inline RootRemainder SettleRoot(UInt128 a, RootEstimate estimate) {
  std::uint64_t root = estimate.integer - (estimate.fraction < (std::uint64_t{1} << 57));
  UInt128 remainder = Subtract128(a, Multiply64To128(root, root));
  // (root + 1)^2 <= a when the remainder exceeds 2 root: where the root's
  // own fraction is below about 2^-7.
  if (Less128(UInt128{root >> 63, root << 1}, remainder)) [[unlikely]] {
    remainder = Subtract128(remainder, UInt128{root >> 63, (root << 1) | 1});
    ++root;
  }
  return {root, remainder};
}

// Returns floor(sqrt(a)) and a - floor(sqrt(a))^2. Needs a.high >= 2^62.
inline RootRemainder SquareRootRemainder(UInt128 a) { return SettleRoot(a, EstimateRoot(a)); }

}  // namespace calc
