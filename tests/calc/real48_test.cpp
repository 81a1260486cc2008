// SPDX-License-Identifier: MIT
#include "calc/real48.h"

#include <gtest/gtest.h>

#include "calc/fp_error.h"
#include "hex.h"
#include "samples.h"

namespace calc {
namespace {

using reference::SixBytes;

// Checks the conversions between the 64-bit-significand extended format and six-byte reals, in
// both directions. A table drives Narrow through rounding, underflow to zero and overflow, fixed
// byte patterns pin Widen, and a seeded sweep chains the two. Expected values are spelled as hex
// bytes, lowest first, so a failure shows the exact encoding.
constexpr const char* kOverflow = "overflow";

// The significand holds its integer bit explicitly, so this bit alone means exactly 1.0 times the
// power of two.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

struct NarrowCase {
  const char* name;
  Extended value;
  const char* expected;  // six bytes, or kOverflow
};

Extended Value(bool negative, int exponent, std::uint64_t significand) {
  return MakeExtended(negative, exponent, significand);
}

TEST(Real48, NarrowEdgeCases) {
  // The exponent byte is the extended exponent less 0x3FFF plus 129, and the sign takes the place
  // of the integer bit. For 19.625, 0x4003 gives 4 + 129 = 0x85, and the top byte 0x9D becomes
  // 0x1D. Of 64 significand bits 40 are kept, so bit 23 is worth half a unit and decides the
  // rounding.
  const NarrowCase cases[] = {
      {"one", Value(false, 0x3FFF, kTop), "81 00 00 00 00 00"},
      {"minus one", Value(true, 0x3FFF, kTop), "81 00 00 00 00 80"},
      {"half", Value(false, 0x3FFE, kTop), "80 00 00 00 00 00"},
      {"five", Value(false, 0x4001, 0xA000000000000000), "83 00 00 00 00 20"},
      {"ten", Value(false, 0x4002, 0xA000000000000000), "84 00 00 00 00 20"},
      {"19.625", Value(false, 0x4003, 0x9D00000000000000), "85 00 00 00 00 1D"},
      {"smallest", Value(false, 0x3FFF - 128, kTop), "01 00 00 00 00 00"},
      {"below smallest is zero", Value(false, 0x3FFF - 129, kTop), "00 00 00 00 00 00"},
      {"just below smallest is zero", Value(false, 0x3FFF - 129, ~std::uint64_t{0}), "00 00 00 00 00 00"},
      {"denormal is zero", Value(false, 0, 1), "00 00 00 00 00 00"},
      {"minus zero is plus zero", Value(true, 0, 0), "00 00 00 00 00 00"},
      {"bit 23 rounds up", Value(false, 0x3FFF, kTop | (1 << 23)), "81 01 00 00 00 00"},
      {"bits below 23 are ignored", Value(false, 0x3FFF, kTop | ((1 << 23) - 1)), "81 00 00 00 00 00"},
      {"bit 22 alone rounds down", Value(false, 0x3FFF, kTop | (1 << 22)), "81 00 00 00 00 00"},
      {"tie goes away from zero", Value(true, 0x3FFF, kTop | (1 << 23)), "81 01 00 00 00 80"},
      {"carry into the exponent", Value(false, 0x3FFF, 0xFFFFFFFFFF800000), "82 00 00 00 00 00"},
      {"largest", Value(false, 0x3FFF + 126, 0xFFFFFFFFFF000000), "FF FF FF FF FF 7F"},
      {"just below overflow rounds down", Value(false, 0x3FFF + 126, 0xFFFFFFFFFF7FFFFF), "FF FF FF FF FF 7F"},
      {"carry past the largest overflows", Value(false, 0x3FFF + 126, 0xFFFFFFFFFF800000), kOverflow},
      {"next binade overflows", Value(false, 0x3FFF + 127, kTop), kOverflow},
      {"negative overflows too", Value(true, 0x3FFF + 127, kTop), kOverflow},
      {"infinity", Value(false, 0x7FFF, kTop), kOverflow},
      {"NaN", Value(false, 0x7FFF, 0xC000000000000000), kOverflow},
  };
  for (const NarrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // This compares addresses, not text, so a row that expects the exception must name kOverflow
    // itself.
    if (c.expected == kOverflow) {
      EXPECT_THROW(Narrow(c.value), EOverflow);
    } else {
      EXPECT_EQ(SixBytes(Narrow(c.value)), c.expected);
    }
  }
}

TEST(Real48, WidenIsExact) {
  EXPECT_EQ(Widen(FromHex("81 00 00 00 00 00")), Value(false, 0x3FFF, kTop));
  EXPECT_EQ(Widen(FromHex("81 00 00 00 00 80")), Value(true, 0x3FFF, kTop));
  EXPECT_EQ(Widen(FromHex("01 00 00 00 00 00")), Value(false, 0x3FFF - 128, kTop));
  EXPECT_EQ(Widen(FromHex("FF FF FF FF FF 7F")), Value(false, 0x3FFF + 126, 0xFFFFFFFFFF000000));
  // 0x7A is 122, and 122 - 129 = -7; the fraction bytes read backwards from 4E, which regains its
  // integer bit as CE.
  EXPECT_EQ(Widen(FromHex("7A 7F FB 3A 70 4E")), Value(false, 0x3FFF - 7, 0xCE703AFB7F000000));  // 0.0126
  // A zero exponent byte is +0 whatever the other bytes hold.
  EXPECT_EQ(Widen(FromHex("00 12 34 56 78 FF")), Value(false, 0, 0));
}

// Every exponent, and fractions with their bits at both ends and in between.
TEST(Real48, WidenThenNarrowKeepsEveryValue) {
  // The samples start at exponent byte 1, because patterns with a zero exponent byte all widen to
  // +0 and could not come back unchanged.
  for (const Real48 value : SampleReal48s(48, 16)) ASSERT_EQ(SixBytes(Narrow(Widen(value))), SixBytes(value));
}

}  // namespace
}  // namespace calc
