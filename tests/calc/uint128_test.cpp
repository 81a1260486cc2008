// SPDX-License-Identifier: MIT
// The 128-bit helpers of the software arithmetic, the portable ones against
// the compiler's own 128-bit type, and the square root against its definition.
#include "calc/uint128.h"

#include <gtest/gtest.h>

#include <random>

namespace calc {
namespace {

__extension__ typedef unsigned __int128 u128;

u128 Join(UInt128 a) { return (u128{a.high} << 64) | a.low; }

// Random numbers with long runs of ones or zeros, where carries go wrong.
std::uint64_t RandomWord(std::mt19937_64& random) {
  switch (random() % 4) {
    case 0:
      return ~std::uint64_t{0} >> (random() % 64);
    case 1:
      return random() << (random() % 64);
    default:
      return random();
  }
}

TEST(UInt128, PortableProductAndQuotientAreExact) {
  std::mt19937_64 random(128);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t a = RandomWord(random), b = RandomWord(random) | 1;
    ASSERT_EQ(Join(PortableMultiply(a, b)), u128{a} * b) << a << " * " << b;
    ASSERT_EQ(Join(Multiply(a, b)), u128{a} * b);
    const UInt128 dividend{RandomWord(random) % b, RandomWord(random)};
    const QuotientRemainder q = PortableDivide(dividend, b);
    ASSERT_EQ(q.quotient, static_cast<std::uint64_t>(Join(dividend) / b)) << dividend.high << ":" << dividend.low;
    ASSERT_EQ(q.remainder, static_cast<std::uint64_t>(Join(dividend) % b));
    const QuotientRemainder fast = Divide(dividend, b);
    ASSERT_EQ(fast.quotient, q.quotient);
    ASSERT_EQ(fast.remainder, q.remainder);
  }
}

TEST(UInt128, ShiftRightJamKeepsEveryLostBit) {
  const UInt128 a{0x8000000000000000, 1};
  EXPECT_EQ(ShiftRightJam(a, 0), a);
  EXPECT_EQ(ShiftRightJam(a, 1), (UInt128{0x4000000000000000, 1}));
  EXPECT_EQ(ShiftRightJam(a, 64), (UInt128{0, 0x8000000000000001}));
  EXPECT_EQ(ShiftRightJam(a, 127), (UInt128{0, 1}));
  EXPECT_EQ(ShiftRightJam(a, 128), (UInt128{0, 1}));
  EXPECT_EQ(ShiftRightJam(a, 5000), (UInt128{0, 1}));
  EXPECT_EQ(ShiftRightJam(UInt128{0x8000000000000000, 0}, 63), (UInt128{1, 0}));
  EXPECT_EQ(ShiftRightJam(UInt128{0x8000000000000000, 0}, 126), (UInt128{0, 2}));
  EXPECT_EQ(ShiftRightJam(UInt128{0, 0}, 200), (UInt128{0, 0}));
}

// floor(sqrt(a)) is the r with r^2 <= a < (r + 1)^2.
void ExpectRoot(UInt128 a, std::uint64_t root) {
  const u128 value = Join(a), r = root;
  ASSERT_LE(r * r, value) << a.high << ":" << a.low;
  if (root != ~std::uint64_t{0}) {
    ASSERT_GT((r + 1) * (r + 1), value) << a.high << ":" << a.low;
  }
}

TEST(UInt128, SquareRootIsTheFloorOfTheRoot) {
  constexpr std::uint64_t kTop = std::uint64_t{1} << 62;
  for (const UInt128 a : {UInt128{kTop, 0}, UInt128{~std::uint64_t{0}, ~std::uint64_t{0}}, UInt128{kTop, 1},
                          UInt128{0xFFFFFFFFFFFFFFFE, 1}, UInt128{0xFFFFFFFFFFFFFFFE, 0}}) {
    ExpectRoot(a, IntegerSquareRoot(a));
    ExpectRoot(a, BitwiseSquareRoot(a));
  }
  std::mt19937_64 random(2);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t root = random() | (std::uint64_t{1} << 63);
    // Squares and their neighbours, where the last bit is decided.
    const UInt128 square = Multiply(root, root);
    const UInt128 cases[] = {square, Subtract(square, {0, 1}), Add(square, {0, 2 * root}),
                             UInt128{RandomWord(random) | kTop, RandomWord(random)}};
    for (const UInt128 a : cases) {
      ExpectRoot(a, IntegerSquareRoot(a));
      if (i % 16 == 0) {
        ExpectRoot(a, BitwiseSquareRoot(a));
      }
    }
  }
}

}  // namespace
}  // namespace calc
