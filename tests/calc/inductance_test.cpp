// SPDX-License-Identifier: MIT
#include "calc/inductance.h"

#include <gtest/gtest.h>

#include "calc/fp_error.h"
#include "calc/text_to_real.h"
#include "hex.h"

namespace calc {
namespace {

struct FormulaCase {
  const char* n;
  const char* d;
  const char* b;
  const char* expected;  // six bytes of L
};

TEST(CalculateInductance, Table) {
  const FormulaCase cases[] = {
      {"10", "5", "5", "82 29 C5 CA CE 5F"},      // 3.49699658636018
      {"1", "1", "1", "79 FF F8 DD 2D 65"},       // 0.00699399317272054
      {"100", "2", "10", "86 92 5E CA 2E 1B"},    // 38.7956938530551
      {"1000", "100", "1", "94 84 C7 A8 77 71"},  // 989050.548709869
      {"10", "5", "-5", "82 29 C5 CA CE DF"},     // the negative of N 10, D 5, B 5
      {"-10", "-5", "5", "82 29 C5 CA CE 5F"},    // N and D enter squared
      {"10", "0", "5", "00 00 00 00 00 00"},
      {"0", "5", "5", "00 00 00 00 00 00"},
      {"1e18", "10", "10", "F4 00 BB E0 84 57"},        // 6.994e34
      {"1e19", "10", "10", "FB 18 92 CF 5F 28"},        // 6.994e36
      {"0.001", "0.001", "-1", "52 C3 E1 29 2E B2"},    // -9.89e-15
      {"1e-30", "1e-30", "1e30", "00 00 00 00 00 00"},  // below 2^-128: zero
  };
  for (const FormulaCase& c : cases) {
    SCOPED_TRACE(std::string("N ") + c.n + ", D " + c.d + ", B " + c.b);
    EXPECT_EQ(Hex(CalculateInductance(TextToReal(c.n), TextToReal(c.d), TextToReal(c.b))), c.expected);
  }
}

TEST(CalculateInductance, Failures) {
  const Real48 zero{};
  const Real48 ten = TextToReal("10");
  EXPECT_THROW(CalculateInductance(ten, TextToReal("5"), zero), EZeroDivide);
  EXPECT_THROW(CalculateInductance(zero, TextToReal("5"), zero), EZeroDivide);
  EXPECT_THROW(CalculateInductance(ten, zero, zero), EInvalidOp);
  EXPECT_THROW(CalculateInductance(zero, zero, zero), EInvalidOp);
  // The area term overflows before the division is reached.
  EXPECT_THROW(CalculateInductance(ten, TextToReal("2e19"), zero), EOverflow);
  EXPECT_THROW(CalculateInductance(ten, TextToReal("2e19"), TextToReal("1")), EOverflow);
  // The root term: D^2 / B^2 + 1 beyond the six-byte range after the root.
  EXPECT_THROW(CalculateInductance(ten, TextToReal("1e19"), TextToReal("1e-30")), EOverflow);
  // The result: N^2 too large.
  EXPECT_THROW(CalculateInductance(TextToReal("1e20"), ten, ten), EOverflow);
}

TEST(CalculateInductance, FailuresHaveTheSystemsMessages) {
  EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
  EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
  EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
}

}  // namespace
}  // namespace calc
