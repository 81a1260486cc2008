// SPDX-License-Identifier: MIT
#include "calc/text_to_real.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calc/decimal_scan.h"
#include "calc/fp_error.h"
#include "hex.h"

namespace calc {
namespace {

using reference::SixBytes;

constexpr const char* kZero = "00 00 00 00 00 00";
constexpr const char* kOverflow = "overflow";

struct ScanCase {
  std::string text;
  const char* expected;  // six bytes, or kOverflow
};

TEST(TextToReal, Table) {
  const ScanCase cases[] = {
      {"10", "84 00 00 00 00 20"},
      {" 5", "83 00 00 00 00 20"},
      {"   5", "83 00 00 00 00 20"},
      {"5 ", kZero},
      {"2,5", kZero},
      {"2.5", "82 00 00 00 00 20"},
      {"+5", "83 00 00 00 00 20"},
      {"-5", "83 00 00 00 00 A0"},
      {"-0", kZero},
      {".", kZero},
      {"5.", "83 00 00 00 00 20"},
      {".5", "80 00 00 00 00 00"},
      {"1e2", "87 00 00 00 00 48"},
      {"1E+2", "87 00 00 00 00 48"},
      {"1E0000000000000000002", "87 00 00 00 00 48"},
      {"1E$A", "A2 00 00 F9 02 15"},
      {"1E$a", "A2 00 00 F9 02 15"},
      {"1E-$A", "5F BE CE FE E6 5B"},
      {"1E$FFFFFFFF", "7D CD CC CC CC 4C"},
      {"1E-$FFFFFFFF", "84 00 00 00 00 20"},
      {"1E$0000000000A", "A2 00 00 F9 02 15"},
      {"1E$100000000", kZero},  // needs 33 bits
      {"1E$1387", kZero},       // 4999
      {"1E$-1", kZero},
      {"1E", kZero},
      {"1E+", kZero},
      {"1E-", kZero},
      {"1E$", kZero},
      {"1E-$", kZero},
      {"1e5x", kZero},
      {"e5", kZero},
      {".e5", kZero},
      {"-", kZero},
      {"+", kZero},
      {"", kZero},
      {"   ", kZero},
      {"\t5", kZero},
      {"1.2.3", kZero},
      {"1$5", kZero},
      {"0x10", kZero},
      {"1 000", kZero},
      {"1e4998", kZero},                                    // beyond the extended range
      {"1e4999", kZero},                                    // exponent out of range
      {"1e-4999", kZero},                                   // exponent out of range
      {"0." + std::string(66, '0') + "1e4999", kZero},      // 1e4932 in range, but not the exponent
      {"0." + std::string(66, '0') + "1e4998", kOverflow},  // 1e4931: scans, then overflows the narrow
      {"1e2147483648", kZero},
      {"1e-39", kZero},  // below the six-byte range
      {"1e-4998", kZero},
      {"0.99995", "80 A3 23 B9 FC 7F"},
      {"0.00005", "72 E2 58 17 B7 51"},
      {"1.7e38", "FF 67 3C 9E C9 7F"},
      {"1.8e38", kOverflow},
      {"-1.8e38", kOverflow},
      {std::string(250, '0') + "5", "83 00 00 00 00 20"},
      {std::string(254, '0') + "5", "83 00 00 00 00 20"},
      {std::string(255, '0') + "5", kZero},  // the "5" lies past the first 255 bytes
      {"5" + std::string(253, '0') + "x", kZero},
      {"5" + std::string(255, '0') + "x", kOverflow},  // the "x" lies past them: 5e254
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    if (c.expected == kOverflow) {
      EXPECT_THROW(TextToReal(c.text), EOverflow);
    } else {
      EXPECT_EQ(SixBytes(TextToReal(c.text)), c.expected);
    }
  }
}

// The grammar apart from any arithmetic: the digits handed over, in order,
// and what the text says besides them.
struct GrammarCase {
  std::string text;
  bool number;
  const char* digits;
  bool negative;
  int fraction_digits;
  int exponent;
};

TEST(ScanNumber, Parts) {
  const GrammarCase cases[] = {
      {" -12.5E3", true, "125", true, 1, 3},
      {".", true, "", false, 0, 0},
      {"1E$FFFFFFFF", true, "1", false, 0, -1},
      {"+007.250e-$A", true, "007250", false, 3, -10},
      {"0.", true, "0", false, 0, 0},
      {"2,5", false, "", false, 0, 0},     // a decimal comma
      {"1e4999", false, "", false, 0, 0},  // exponent out of range
      {"-", false, "", false, 0, 0},       // a sign alone
      {"   ", false, "", false, 0, 0},     // blanks alone
  };
  for (const GrammarCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    std::string digits;
    const std::optional<ScannedNumber> scanned =
        ScanNumber(c.text, [&](unsigned digit) { digits += static_cast<char>('0' + digit); });
    ASSERT_EQ(scanned.has_value(), c.number);
    if (!scanned) continue;
    EXPECT_EQ(digits, c.digits);
    EXPECT_EQ(scanned->negative, c.negative);
    EXPECT_EQ(scanned->fraction_digits, c.fraction_digits);
    EXPECT_EQ(scanned->exponent, c.exponent);
  }
}

}  // namespace
}  // namespace calc
