#include "calc/real48.h"

#include <gtest/gtest.h>

#include <limits>

#include "calc/fp_error.h"
#include "hex.h"
#include "samples.h"

namespace calc {
namespace {

constexpr const char* kOverflow = "overflow";

struct NarrowCase {
  const char* name;
  long double value;
  const char* expected;  // six bytes, or kOverflow
};

TEST(Real48, NarrowEdgeCases) {
  const NarrowCase cases[] = {
      {"one", 1.0L, "81 00 00 00 00 00"},
      {"minus one", -1.0L, "81 00 00 00 00 80"},
      {"half", 0.5L, "80 00 00 00 00 00"},
      {"five", 5.0L, "83 00 00 00 00 20"},
      {"ten", 10.0L, "84 00 00 00 00 20"},
      {"19.625", 19.625L, "85 00 00 00 00 1D"},
      {"smallest", 0x1p-128L, "01 00 00 00 00 00"},
      {"below smallest is zero", 0x1p-129L, "00 00 00 00 00 00"},
      {"just below smallest is zero", 0x1.fffffffffffffffep-129L, "00 00 00 00 00 00"},
      {"denormal is zero", std::numeric_limits<long double>::denorm_min(), "00 00 00 00 00 00"},
      {"minus zero is plus zero", -0.0L, "00 00 00 00 00 00"},
      {"bit 23 rounds up", 1.0L + 0x1p-40L, "81 01 00 00 00 00"},
      {"bits below 23 are ignored", 1.0L + 0x1p-40L - 0x1p-63L, "81 00 00 00 00 00"},
      {"bit 22 alone rounds down", 1.0L + 0x1p-41L, "81 00 00 00 00 00"},
      {"tie goes away from zero", -(1.0L + 0x1p-40L), "81 01 00 00 00 80"},
      {"carry into the exponent", 2.0L - 0x1p-40L, "82 00 00 00 00 00"},
      {"largest", 0x1.fffffffffep+126L, "FF FF FF FF FF 7F"},
      {"just below overflow rounds down", 0x1.fffffffffefffffep+126L, "FF FF FF FF FF 7F"},
      {"carry past the largest overflows", 0x1.ffffffffffp+126L, kOverflow},
      {"next binade overflows", 0x1p+127L, kOverflow},
      {"negative overflows too", -0x1p+127L, kOverflow},
      {"infinity", std::numeric_limits<long double>::infinity(), kOverflow},
      {"NaN", std::numeric_limits<long double>::quiet_NaN(), kOverflow},
  };
  for (const NarrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.expected == kOverflow) {
      EXPECT_THROW(Narrow(c.value), EOverflow);
    } else {
      EXPECT_EQ(Hex(Narrow(c.value)), c.expected);
    }
  }
}

TEST(Real48, WidenIsExact) {
  EXPECT_EQ(Widen(FromHex("81 00 00 00 00 00")), 1.0L);
  EXPECT_EQ(Widen(FromHex("81 00 00 00 00 80")), -1.0L);
  EXPECT_EQ(Widen(FromHex("01 00 00 00 00 00")), 0x1p-128L);
  EXPECT_EQ(Widen(FromHex("FF FF FF FF FF 7F")), 0x1.fffffffffep+126L);
  EXPECT_EQ(Widen(FromHex("7A 7F FB 3A 70 4E")), 0x1.9ce075f6fep-7L);  // 0.0126
  const long double zero = Widen(FromHex("00 12 34 56 78 FF"));
  EXPECT_EQ(zero, 0.0L);
  EXPECT_FALSE(std::signbit(zero));
}

// Every exponent, and fractions with their bits at both ends and in between.
TEST(Real48, WidenThenNarrowKeepsEveryValue) {
  for (const Real48 value : SampleReal48s(48, 16)) ASSERT_EQ(Hex(Narrow(Widen(value))), Hex(value));
}

}  // namespace
}  // namespace calc
