// SPDX-License-Identifier: MIT
// The 128-bit helpers of the software arithmetic against the compiler's own
// 128-bit type, and the square root against its definition. Where the
// compiler has no such type (32-bit ARM), the helpers are the portable ones
// alone, and the reference's own 128-bit integer stands in for it.
#include "calc/uint128.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

#include "operands.h"
#include "wide_integer.h"

namespace calc {
namespace {

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 u128;
#else
using u128 = reference::model::WideInteger;
#endif

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

u128 Join(UInt128 a) { return (u128{a.high} << 64) | a.low; }
UInt128 Split(u128 a) { return {static_cast<std::uint64_t>(a >> 64), static_cast<std::uint64_t>(a)}; }

TEST(UInt128, ProductAndQuotientsAreExact) {
  std::mt19937_64 random(128);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t a = RandomWord(random), b = RandomWord(random) | 1;
    ASSERT_EQ(Join(PortableMultiply64To128(a, b)), u128{a} * b) << a << " * " << b;
    ASSERT_EQ(Join(Multiply64To128(a, b)), u128{a} * b);
    const UInt128 dividend{RandomWord(random) % b, RandomWord(random)};
    const QuotientRemainder q = PortableDivide128By64(dividend, b);
    ASSERT_EQ(q.quotient, static_cast<std::uint64_t>(Join(dividend) / b)) << dividend.high << ":" << dividend.low;
    ASSERT_EQ(q.remainder, static_cast<std::uint64_t>(Join(dividend) % b));
    const QuotientRemainder fast = Divide128By64(dividend, b);
    ASSERT_EQ(fast.quotient, q.quotient);
    ASSERT_EQ(fast.remainder, q.remainder);
    // By a divisor with its top bit set, from its reciprocal.
    const std::uint64_t d = b | (std::uint64_t{1} << 63);
    const UInt128 n{RandomWord(random) % d, RandomWord(random)};
    const QuotientRemainder r = Divide128By64ByReciprocal(n, d, ReciprocalOf(d));
    ASSERT_EQ(r.quotient, static_cast<std::uint64_t>(Join(n) / d)) << n.high << ":" << n.low << " / " << d;
    ASSERT_EQ(r.remainder, static_cast<std::uint64_t>(Join(n) % d)) << n.high << ":" << n.low << " / " << d;
  }
  // The largest dividends and the smallest and largest divisors, where the
  // corrections are taken.
  for (const std::uint64_t d : {std::uint64_t{1} << 63, (std::uint64_t{1} << 63) + 1, kAllOnes - 1, kAllOnes}) {
    for (const UInt128 n : {UInt128{d - 1, kAllOnes}, UInt128{d - 1, 0}, UInt128{0, kAllOnes}, UInt128{0, d - 1}}) {
      const QuotientRemainder r = Divide128By64ByReciprocal(n, d, ReciprocalOf(d));
      EXPECT_EQ(r.quotient, static_cast<std::uint64_t>(Join(n) / d)) << n.high << ":" << n.low << " / " << d;
      EXPECT_EQ(r.remainder, static_cast<std::uint64_t>(Join(n) % d)) << n.high << ":" << n.low << " / " << d;
    }
  }
}

// The borrow out of the low word, the wrap below zero, and the order, on
// words that are all ones, zero, or one apart.
TEST(UInt128, SubtractionAndOrderCarryAcrossTheWords) {
  std::mt19937_64 random(1282);
  std::vector<UInt128> values = {{0, 0}, {0, 1}, {1, 0}, {0, kAllOnes}, {kAllOnes, 0}, {kAllOnes, kAllOnes}, {1, 1}};
  for (int i = 0; i < 200; ++i) values.push_back({RandomWord(random), RandomWord(random)});
  for (const UInt128 a : values) {
    for (const UInt128 b : values) {
      ASSERT_EQ(Join(Subtract128(a, b)), Join(a) - Join(b))
          << a.high << ":" << a.low << " - " << b.high << ":" << b.low;
      ASSERT_EQ(Less128(a, b), Join(a) < Join(b)) << a.high << ":" << a.low << " < " << b.high << ":" << b.low;
    }
  }
}

TEST(UInt128, ShiftsKeepEveryLostBit) {
  const UInt128 a{0x8000000000000000, 1};
  EXPECT_EQ(ShiftRightJam128(a, 0), a);
  EXPECT_EQ(ShiftRightJam128(a, 1), (UInt128{0x4000000000000000, 1}));
  EXPECT_EQ(ShiftRightJam128(a, 64), (UInt128{0, 0x8000000000000001}));
  EXPECT_EQ(ShiftRightJam128(a, 127), (UInt128{0, 1}));
  EXPECT_EQ(ShiftRightJam128(a, 128), (UInt128{0, 1}));
  EXPECT_EQ(ShiftRightJam128(a, 5000), (UInt128{0, 1}));
  EXPECT_EQ(ShiftRightJam128(UInt128{0x8000000000000000, 0}, 63), (UInt128{1, 0}));
  EXPECT_EQ(ShiftRightJam128(UInt128{0x8000000000000000, 0}, 126), (UInt128{0, 2}));
  EXPECT_EQ(ShiftRightJam128(UInt128{0, 0}, 200), (UInt128{0, 0}));
  EXPECT_EQ(ShiftRightJam128(UInt128{0, 9}, 2), (UInt128{0, 3}));
  for (int count = 0; count < 128; ++count) {
    const UInt128 b{0x8000000000000001, 0x8000000000000001};
    EXPECT_EQ(Join(ShiftLeft128(b, count)), Join(b) << count) << count;
  }
}

// floor(sqrt(a)) bit by bit, the slow way.
std::uint64_t IntegerRoot(u128 a) {
  std::uint64_t root = 0;
  for (int bit = 63; bit >= 0; --bit) {
    const std::uint64_t candidate = root | (std::uint64_t{1} << bit);
    if (u128{candidate} * candidate <= a) root = candidate;
  }
  return root;
}

// floor(sqrt(a)) is the r with r^2 <= a < (r + 1)^2, and the remainder is a - r^2.
void ExpectRoot(UInt128 a) {
  const RootRemainder result = SquareRootRemainder(a);
  const u128 value = Join(a), r = result.root;
  ASSERT_LE(r * r, value) << std::hex << a.high << ":" << a.low;
  if (result.root != kAllOnes) {
    ASSERT_GT((r + 1) * (r + 1), value) << std::hex << a.high << ":" << a.low;
  }
  ASSERT_EQ(Join(result.remainder), value - r * r) << std::hex << a.high << ":" << a.low;
  // Where the estimate's fraction is away from 0 and one half by the margin,
  // the square root takes its bits from it alone: the root, a remainder that
  // is not 0, and whether the root lies above the half (remainder > root).
  const RootEstimate estimate = EstimateRoot(a);
  const std::uint64_t from_half = estimate.fraction & (kHalf - 1);
  if (from_half >= kRootEstimateMargin && from_half < kHalf - kRootEstimateMargin) {
    ASSERT_EQ(estimate.integer, result.root) << std::hex << a.high << ":" << a.low;
    ASSERT_NE(Join(result.remainder), 0u) << std::hex << a.high << ":" << a.low;
    ASSERT_EQ(estimate.fraction >= kHalf, Join(result.remainder) > r) << std::hex << a.high << ":" << a.low;
  }
}

TEST(UInt128, SquareRootIsTheFloorOfTheRoot) {
  constexpr std::uint64_t kTop = std::uint64_t{1} << 62;
  const UInt128 rows[] = {
      {kTop, 0},
      {kTop, 1},
      {kAllOnes, kAllOnes},
      {kAllOnes, 0},
      {0xFFFFFFFFFFFFFFFE, 1},  // (2^64 - 1)^2
      {0xFFFFFFFFFFFFFFFE, 0},
      {(kTop - 1) + kTop, kAllOnes},
      // Radicands that an earlier estimate put two above the root.
      {0xa3c0b229349130f8, 0x9c52884c3917c290},
      {0x47c0bcbad2747d36, 0x06a6ef9ec18427b8},
      {0x764111362bdb728c, 0x70e1952ab4821448},
  };
  for (const UInt128 a : rows) ExpectRoot(a);
  std::mt19937_64 random(2);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t root = random() | (std::uint64_t{1} << 63);
    // Squares and their neighbours, where the estimate lands on a square or
    // one off and the last bit is decided: r^2 - 1, r^2, r^2 + 1, and
    // (r + 1)^2 - 1 = r^2 + 2r, the largest radicand of root r.
    const u128 square = u128{root} * root;
    for (const u128 a : {square - 1, square, square + 1, square + 2 * u128{root}}) ExpectRoot(Split(a));
    ExpectRoot({RandomWord(random) | kTop, RandomWord(random)});
  }
  // The ends of each interval of the estimate's table, where its start is
  // furthest from the root, and the squares nearest its start.
  for (std::uint64_t start = kTop; start != 0; start += std::uint64_t{1} << 54) {
    const std::uint64_t last = start + ((std::uint64_t{1} << 54) - 1);
    for (const std::uint64_t high : {start, last})
      for (const std::uint64_t low : {std::uint64_t{0}, kAllOnes}) ExpectRoot({high, low});
    const std::uint64_t root = IntegerRoot(Join({start, 0})) + 1;
    const u128 square = u128{root} * root;
    for (const u128 a : {square - 1, square, square + 1}) ExpectRoot(Split(a));
  }
}

// The settle on its own, from estimates on either side of the root: it steps
// 2^-7 down from the estimate and then at most one up, so that an estimate
// up to 2^-7 above the root, as its contract allows, still gives the floor.
// The square root's own estimates have been below the root, which leaves the
// step down to this test.
TEST(UInt128, SettleRootFromEitherSide) {
  // The root of 2^126 + 2^64 lies just below 2^63 + 1, its estimate here.
  const RootRemainder above = SettleRoot({0x4000000000000001, 0}, {0x8000000000000001, 0});
  EXPECT_EQ(above.root, 0x8000000000000000u);
  EXPECT_EQ(above.remainder, (UInt128{1, 0}));
  // Radicands r^2 + k for k = 0, r and 2r: roots at r, at r + 1/2 - 1/(8r)
  // and just below r + 1, each within 2^-63 of root_at (in units of 2^-64);
  // estimates from nearly 2^-7 below the root to nearly 2^-7 above it.
  constexpr u128 kWindow = (u128{1} << 57) - (u128{1} << 52), kNear = u128{1} << 50;
  for (const std::uint64_t r : {kHalf, std::uint64_t{0xB504F333F9DE6484}, kAllOnes - 1}) {
    const struct {
      u128 excess;
      u128 root_at;
    } radicands[] = {{0, u128{r} << 64}, {r, (u128{r} << 64) | kHalf}, {2 * u128{r}, u128{r + 1} << 64}};
    for (const auto& radicand : radicands) {
      const UInt128 a = Split(u128{r} * r + radicand.excess);
      const u128 at = radicand.root_at;
      for (const u128 estimate : {at - kWindow, at - kNear, at, at + kNear, at + kWindow}) {
        const RootRemainder result =
            SettleRoot(a, {static_cast<std::uint64_t>(estimate >> 64), static_cast<std::uint64_t>(estimate)});
        EXPECT_EQ(result.root, r) << std::hex << a.high << ":" << a.low << " from "
                                  << static_cast<std::uint64_t>(estimate >> 64) << ":"
                                  << static_cast<std::uint64_t>(estimate);
        EXPECT_EQ(Join(result.remainder), radicand.excess) << std::hex << a.high << ":" << a.low;
      }
    }
  }
}

// Each entry of the estimate's table against its definition, in integers:
// root = floor(2^15 / sqrt(X)) at the middle X = (i + 256.5) / 1024 of
// interval i, that is root^2 (2i + 513) <= 2^41 < (root + 1)^2 (2i + 513),
// and its square beside it. An entry one off still leaves the estimate well
// inside its margin, where no root comes out wrong.
TEST(UInt128, ReciprocalRootTableHoldsItsDefinition) {
  const auto& entries = internal::kReciprocalRoot.entry;
  ASSERT_EQ(std::size(entries), 768u);
  constexpr std::uint64_t kScaled = std::uint64_t{1} << 41;
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    const std::uint64_t root = entries[i].root, twice_middle = 2 * i + 513;
    EXPECT_LE(root * root * twice_middle, kScaled) << "entry " << i << ": " << root;
    EXPECT_GT((root + 1) * (root + 1) * twice_middle, kScaled) << "entry " << i << ": " << root;
    EXPECT_EQ(entries[i].square, root * root) << "entry " << i;
  }
}

}  // namespace
}  // namespace calc
