// SPDX-License-Identifier: MIT
// The reference's own 128-bit integer, which the exact model and the 128-bit
// helpers' tests count with where the compiler has no 128-bit type: against
// that type where it has one, and its quotient against the definition of
// division everywhere.
#include "wide_integer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "operands.h"

namespace reference::model {
namespace {

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// Edge values, where carries and borrows cross a word or a limb, and random
// ones with long runs of ones or zeros.
std::vector<WideInteger> Values() {
  std::vector<WideInteger> values;
  for (const std::uint64_t high : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{0xFFFFFFFF},
                                   std::uint64_t{1} << 32, std::uint64_t{1} << 63, kAllOnes}) {
    for (const std::uint64_t low : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{3}, std::uint64_t{0xFFFFFFFF},
                                    std::uint64_t{1} << 32, std::uint64_t{1} << 63, kAllOnes - 1, kAllOnes}) {
      values.emplace_back(high, low);
    }
  }
  std::mt19937_64 random(12832);
  const auto word = [&random] { return calc::RandomWord(random); };
  for (int i = 0; i < 150; ++i) {
    // Small and middling ones too, as divisors.
    const int shift = static_cast<int>(random() % 128);
    values.push_back(WideInteger(word(), word()) >> shift);
  }
  return values;
}

// a == q b + r with r < b: what the quotient and the remainder are.
TEST(WideInteger, QuotientAndRemainderAreThoseOfTheDefinition) {
  const std::vector<WideInteger> values = Values();
  for (const WideInteger a : values) {
    for (const WideInteger b : values) {
      if (!b) continue;
      const WideInteger q = a / b, r = a % b;
      ASSERT_LT(r, b) << a << " / " << b;
      // q b + r cannot wrap: it is a.
      ASSERT_EQ(q * b + r, a) << a << " / " << b;
      if (q) {
        ASSERT_GE(a, b) << a << " / " << b;
      }
    }
  }
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 u128;

u128 Join(WideInteger a) { return (u128{a.High()} << 64) | a.Low(); }

TEST(WideInteger, EveryOperatorAsTheCompilersType) {
  const std::vector<WideInteger> values = Values();
  for (const WideInteger a : values) {
    const u128 x = Join(a);
    for (int count = 0; count < 128; ++count) {
      ASSERT_EQ(Join(a << count), x << count) << a << " << " << count;
      ASSERT_EQ(Join(a >> count), x >> count) << a << " >> " << count;
    }
    ASSERT_EQ(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(x)) << a;
    ASSERT_EQ(static_cast<bool>(a), x != 0) << a;
    WideInteger up = a, down = a;
    ASSERT_EQ(Join(++up), x + 1) << a;
    ASSERT_EQ(Join(--down), x - 1) << a;
    for (const WideInteger b : values) {
      const u128 y = Join(b);
      ASSERT_EQ(Join(a + b), x + y) << a << " + " << b;
      ASSERT_EQ(Join(a - b), x - y) << a << " - " << b;
      ASSERT_EQ(Join(a * b), x * y) << a << " * " << b;
      ASSERT_EQ(Join(a & b), x & y) << a << " & " << b;
      ASSERT_EQ(Join(a | b), x | y) << a << " | " << b;
      ASSERT_EQ(a < b, x < y) << a << " < " << b;
      ASSERT_EQ(a <= b, x <= y) << a << " <= " << b;
      ASSERT_EQ(a == b, x == y) << a << " == " << b;
      if (y != 0) {
        ASSERT_EQ(Join(a / b), x / y) << a << " / " << b;
        ASSERT_EQ(Join(a % b), x % y) << a << " % " << b;
      }
    }
  }
}
#endif

}  // namespace
}  // namespace reference::model
