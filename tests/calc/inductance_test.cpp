// SPDX-License-Identifier: MIT
#include "calc/inductance.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/fp_error.h"
#include "calc/text_to_real.h"
#include "hex.h"

namespace calc {
namespace {

using reference::SixBytes;

struct FormulaCase {
  const char* n;
  const char* d;
  const char* b;
  const char* expected;  // six bytes of L, or the failure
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
    EXPECT_EQ(SixBytes(CalculateInductance(TextToReal(c.n), TextToReal(c.d), TextToReal(c.b))), c.expected);
  }
}

// The failure that stops the formula, as its class and its message.
std::string FailureOf(const char* n, const char* d, const char* b) {
  const Real48 N = TextToReal(n), D = TextToReal(d), B = TextToReal(b);
  try {
    CalculateInductance(N, D, B);
    return "no failure";
  } catch (const EOverflow& failure) {
    return std::string("EOverflow: ") + failure.what();
  } catch (const EZeroDivide& failure) {
    return std::string("EZeroDivide: ") + failure.what();
  } catch (const EInvalidOp& failure) {
    return std::string("EInvalidOp: ") + failure.what();
  }
}

TEST(CalculateInductance, Failures) {
  const FormulaCase cases[] = {
      {"10", "5", "0", "EZeroDivide: Floating point division by zero"},
      {"0", "5", "0", "EZeroDivide: Floating point division by zero"},
      {"10", "0", "0", "EInvalidOp: Invalid floating point operation"},  // 0 / 0
      {"0", "0", "0", "EInvalidOp: Invalid floating point operation"},
      // The area term overflows before the division is reached.
      {"10", "2e19", "0", "EOverflow: Floating point overflow"},
      {"10", "2e19", "1", "EOverflow: Floating point overflow"},
      // The root term: D^2 / B^2 + 1 beyond the six-byte range after the root.
      {"10", "1e19", "1e-30", "EOverflow: Floating point overflow"},
      // The result: N^2 too large.
      {"1e20", "10", "10", "EOverflow: Floating point overflow"},
  };
  for (const FormulaCase& c : cases) {
    EXPECT_EQ(FailureOf(c.n, c.d, c.b), c.expected) << "N " << c.n << ", D " << c.d << ", B " << c.b;
  }
}

}  // namespace
}  // namespace calc
