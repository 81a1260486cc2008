// SPDX-License-Identifier: MIT
#include "calc/real_to_text.h"

#include <gtest/gtest.h>

#include <climits>

#include "calc/text_to_real.h"
#include "hex.h"
#include "samples.h"

namespace calc {
namespace {

using reference::SixBytes;

struct FormatCase {
  const char* value;  // six bytes
  int width;
  int decimals;
  const char* expected;
};

TEST(RealToText, Table) {
  const FormatCase cases[] = {
      {"00 00 00 00 00 00", 4, 4, "0.0000"},
      {"82 29 C5 CA CE 5F", 4, 4, "3.4970"},
      {"79 FF F8 DD 2D 65", 4, 4, "0.0070"},
      {"86 92 5E CA 2E 1B", 4, 4, "38.7957"},
      {"94 84 C7 A8 77 71", 4, 4, "989050.5487"},
      {"82 29 C5 CA CE DF", 4, 4, "-3.4970"},
      {"80 A3 23 B9 FC 7F", 4, 4, "1.0000"},  // 0.99995: the carry runs past the first digit
      {"80 A3 23 B9 FC FF", 4, 4, "-1.0000"},
      {"52 C3 E1 29 2E B2", 4, 4, "-0.0000"},  // -9.89e-15: rounded away, sign kept
      {"72 E2 58 17 B7 51", 4, 4, "0.0000"},   // just below 0.00005
      {"F4 00 BB E0 84 57", 4, 4, "69939931727173124500000000000000000.0000"},
      {"FB 18 92 CF 5F 28", 4, 4, " 6.99399317271731245E+0036"},
      {"FB 18 92 CF 5F A8", 4, 4, "-6.99399317271731245E+0036"},
      {"FF FF FF FF FF 7F", 0, 0, " 1.70141183460314489E+0038"},
      {"84 00 00 00 00 20", 4, 4, "10.0000"},
      {"84 00 00 00 00 20", 8, 2, "   10.00"},
      {"84 00 00 00 00 20", -5, 0, "10"},
      {"80 00 00 00 00 00", 0, 0, "1"},    // 0.5 rounds half up
      {"7F 00 00 00 00 00", 0, 1, "0.3"},  // 0.25
      {"83 00 00 00 00 20", 0, -3, "5"},
      {"82 29 C5 CA CE 5F", 0, 30, "3.496996586360182850"},  // 18 decimals at most
      {"82 29 C5 CA CE 5F", 0, 18, "3.496996586360182850"},
      {"01 00 00 00 00 00", 0, 18, "0.000000000000000000"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " width " + std::to_string(c.width) + " decimals " +
                 std::to_string(c.decimals));
    EXPECT_EQ(RealToText(FromHex(c.value), c.width, c.decimals), c.expected);
  }
}

TEST(RealToText, WideTextsAreCutTo255) {
  const Real48 ten = FromHex("84 00 00 00 00 20");
  EXPECT_EQ(RealToText(ten, 255, 4), std::string(248, ' ') + "10.0000");
  EXPECT_EQ(RealToText(ten, 258, 4), std::string(251, ' ') + "10.0");
  EXPECT_EQ(RealToText(ten, INT_MAX, 4), std::string(255, ' '));
  EXPECT_EQ(RealToText(ten, INT_MIN, INT_MIN), "10");
  EXPECT_EQ(RealToText(ten, 0, INT_MAX), "10.000000000000000000");
}

// The number of digits from the first nonzero one on.
int SignificantDigits(const std::string& text) {
  int count = 0;
  for (char c : text) {
    if (c == 'E') break;
    if (c >= '0' && c <= '9' && (count > 0 || c != '0')) ++count;
  }
  return count;
}

// Every exponent, with fractions at both ends, alternating and random, both
// signs: the scan reads the text back to the same six bytes wherever it keeps
// 13 significant digits, more than the 40-bit significand needs.
TEST(RealToText, TextToRealReadsTheTextBack) {
  int checked = 0;
  for (const Real48 value : SampleReal48s(1436, 8)) {
    const std::string text = RealToText(value, 0, 18);
    if (SignificantDigits(text) < 13) continue;
    ASSERT_EQ(SixBytes(TextToReal(text)), SixBytes(value)) << "text \"" << text << "\"";
    ++checked;
  }
  EXPECT_GT(checked, 2000);  // the exponent form and every decade from 10^-5 up
}

}  // namespace
}  // namespace calc
