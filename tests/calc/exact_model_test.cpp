// SPDX-License-Identifier: MIT
// An independent check of the whole click: seeded random N, D and B texts go
// through the library and through the exact model of the scan, the narrow,
// the formula and the 18-digit result text (exact_model.h), which does every
// extended operation in exact integer arithmetic; and the model's own steps
// on cases worked by hand, where a fault in it would hide one in the library.
#include "exact_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calc/fp_error.h"
#include "calc/inductance.h"
#include "calc/powers_of_ten.h"
#include "calc/real_to_text.h"
#include "calc/text_to_real.h"
#include "click.h"
#include "hex.h"
#include "samples.h"

namespace calc {
namespace {

namespace model = reference::model;
using model::Exact;
using model::FromWide;
using model::InductanceModel;
using model::NarrowModel;
using model::NearestPowerOfTen;
using model::Scale;
using model::ScanModel;
using model::Six;
using model::TextModel;
using reference::SixBytes;

Exact OfExtended(Extended value) { return {value.significand, ExponentOf(value) - kExtendedBias - 63}; }

std::string HexModel(const std::optional<Six>& six) { return six ? SixBytes(model::BytesOf(*six)) : "overflow"; }

TEST(ExactModel, PowerTableHoldsTheNearestValues) {
  for (int j = 0; j < 10; ++j) {
    SCOPED_TRACE("10^" + std::to_string(8 << j));
    const Exact expected = NearestPowerOfTen(8 << j);
    const Exact got = OfExtended(kBinaryPowerBits[j]);
    EXPECT_EQ(got.significand, expected.significand);
    EXPECT_EQ(got.exponent, expected.exponent);
  }
}

// The model's arithmetic where its rounding carries into the next binade and
// where the root is the largest one of 64 bits.
TEST(ExactModel, StepsAtTheirEdges) {
  constexpr std::uint64_t kOnes = ~std::uint64_t{0}, kTop = std::uint64_t{1} << 63;
  const auto text = [](Exact x) { return std::to_string(x.significand) + " * 2^" + std::to_string(x.exponent); };
  // 2^65 - 1 rounds up to 2^65.
  EXPECT_EQ(text(FromWide((model::Wide{1} << 65) - 1, 0)), text({kTop, 2}));
  // The root of 2^64 - 1 is 2^32 - 2^-33 - 2^-99..., just below the tie
  // between 2^32 - 2^-32 and 2^32.
  EXPECT_EQ(text(model::SquareRoot({kOnes, 0})), text({kOnes, -32}));
  // 10^27 = 5^27 * 2^27 is exact: 5^27 needs 63 bits.
  EXPECT_EQ(text(NearestPowerOfTen(27)), text({7450580596923828125ull << 1, 26}));
}

// The model's own narrow on the format's edge cases, the carry among them.
TEST(ExactModel, NarrowModelRoundsAndCarries) {
  const std::uint64_t top = std::uint64_t{1} << 63;
  EXPECT_EQ(HexModel(NarrowModel({top, -63}, false)), "81 00 00 00 00 00");
  EXPECT_EQ(HexModel(NarrowModel({top | (1 << 23), -63}, true)), "81 01 00 00 00 80");
  EXPECT_EQ(HexModel(NarrowModel({0xFFFFFFFFFF800000, -63}, false)), "82 00 00 00 00 00");  // 2 - 2^-40
  EXPECT_EQ(HexModel(NarrowModel({0xFFFFFFFFFF800000, 126 - 63}, false)), "overflow");
  EXPECT_EQ(HexModel(NarrowModel({top, -128 - 63}, false)), "01 00 00 00 00 00");
  EXPECT_EQ(HexModel(NarrowModel({top, -129 - 63}, false)), "00 00 00 00 00 00");
  // Below 2^-128 nothing rounds up to the smallest value.
  EXPECT_EQ(HexModel(NarrowModel({0xFFFFFFFFFF800000, -129 - 63}, false)), "00 00 00 00 00 00");
}

// The library's scan: the six bytes, or "overflow" (a failure of any other
// kind is not caught, and fails the test).
std::string ScanResult(const std::string& text) {
  try {
    return SixBytes(TextToReal(text));
  } catch (const EOverflow&) {
    return "overflow";
  }
}

// A random number text with up to 19 digits (so that its digits are exact in
// the model), a point anywhere and a decimal exponent in the given range,
// with the model's six bytes for it (nothing on overflow).
struct NumberText {
  std::string text;
  std::optional<Six> value;
};

NumberText RandomNumber(std::mt19937_64& random, int min_exponent, int max_exponent) {
  for (;;) {
    const int digits = 1 + static_cast<int>(random() % 19);
    std::string mantissa;
    std::uint64_t integer = 0;
    for (int i = 0; i < digits; ++i) {
      const int digit = static_cast<int>(random() % 10);
      mantissa += static_cast<char>('0' + digit);
      integer = integer * 10 + digit;
    }
    if (integer == 0) continue;
    const int point = static_cast<int>(random() % (digits + 1));
    const int exponent = min_exponent + static_cast<int>(random() % (max_exponent - min_exponent + 1));
    const bool negative = random() & 1;
    std::string text = negative ? "-" : "";
    text.append(mantissa, 0, point).append(".").append(mantissa, point).append("e").append(std::to_string(exponent));
    return {text, NarrowModel(Scale(FromWide(integer, 0), exponent - (digits - point)), negative)};
  }
}

TEST(ExactModel, ScanMatchesOnRandomNumbers) {
  std::mt19937_64 random(20261222);
  for (int round = 0; round < 20000; ++round) {
    const NumberText number = RandomNumber(random, -60, 60);
    ASSERT_EQ(ScanResult(number.text), HexModel(number.value)) << "text \"" << number.text << "\"";
  }
}

// Texts within a few units in the last place of the extended range's
// overflow threshold, (2 - 2^-64) * 2^16383 = 1.18973149535723176505...e4932:
// those that scan to a value in the range fail the narrow with overflow, those
// that scan beyond it read as 0. The same digits are written with the point
// in different places and with zeros after the point, which change the scale
// (the exponent less the digits after the point) that the value takes.
TEST(ExactModel, ScanAtTheTopOfTheExtendedRange) {
  const std::string threshold = "118973149535723176505351158982";  // 4933 digits in all
  std::vector<std::string> texts;
  for (int length = 17; length <= 22; ++length) {
    const std::uint64_t leading = std::stoull(threshold.substr(0, std::min(length, 19)));
    for (int delta = -4; delta <= 4; ++delta) {
      // The first `length` digits of the threshold, plus delta in the last one.
      std::string m = std::to_string(leading + (length <= 19 ? delta : 0));
      if (length > 19) {
        std::string tail = threshold.substr(19, length - 19);
        const int last = std::stoi(tail) + delta;
        if (last < 0) continue;
        tail = std::to_string(last);
        if (static_cast<int>(tail.size()) > length - 19) continue;
        m += std::string(length - 19 - tail.size(), '0') + tail;
      }
      const int e0 = 4933 - length;  // m * 10^e0 is the value
      const std::string head = m.substr(0, 1), rest = m.substr(1);
      const auto e = [](int exponent) { return "e" + std::to_string(exponent); };
      texts.push_back(m + e(e0));
      texts.push_back(head + "." + rest + e(e0 + length - 1));
      texts.push_back(m.substr(0, length - 3) + "." + m.substr(length - 3) + e(e0 + 3));
      for (const int zeros : {1, 2, 3, 5, 10, 40}) {
        texts.push_back(head + "." + rest + std::string(zeros, '0') + e(e0 + length - 1));
        texts.push_back(m + "." + std::string(zeros, '0') + e(e0));
        texts.push_back("0." + std::string(zeros, '0') + m + e(e0 + length + zeros));
      }
    }
  }
  int overflows = 0, scan_failures = 0;
  for (const std::string& text : texts) {
    for (const std::string& signed_text : {text, "-" + text}) {
      const std::string expected = HexModel(ScanModel(signed_text));
      EXPECT_EQ(ScanResult(signed_text), expected) << "text \"" << signed_text << "\"";
      ++(expected == "overflow" ? overflows : scan_failures);
    }
  }
  // The texts lie on both sides of the threshold.
  EXPECT_GT(overflows, 100);
  EXPECT_GT(scan_failures, 100);
}

// Three random texts through the whole click, against the model of every
// step: the six bytes of N, D, B and L and the text of L, with 4 decimals as
// the window shows it and with all 18 digits.
TEST(ExactModel, WholeClickMatchesOnRandomTexts) {
  std::mt19937_64 random(4970);
  int compared = 0;
  for (int round = 0; round < 20000; ++round) {
    const NumberText n = RandomNumber(random, -8, 20);
    const NumberText d = RandomNumber(random, -8, 20);
    const NumberText b = RandomNumber(random, -8, 20);
    if (!n.value || !d.value || !b.value || b.value->zero) continue;  // failures have tests of their own
    SCOPED_TRACE("N \"" + n.text + "\", D \"" + d.text + "\", B \"" + b.text + "\"");
    const std::optional<Six> L = InductanceModel(*n.value, *d.value, *b.value);
    std::string expected = HexModel(L);
    if (L) expected += " \"" + TextModel(*L, 4, 4) + "\" \"" + TextModel(*L, 0, 18) + "\"";
    std::string got;
    try {
      const Real48 result = CalculateInductance(TextToReal(n.text), TextToReal(d.text), TextToReal(b.text));
      got = SixBytes(result) + " \"" + RealToText(result, 4, 4) + "\" \"" + RealToText(result, 0, 18) + "\"";
    } catch (const EOverflow&) {
      got = "overflow";
    }
    ASSERT_EQ(got, expected);
    ++compared;
  }
  EXPECT_GT(compared, 15000);
}

// The result text of values of every exponent, with none, four and all
// eighteen decimals.
TEST(ExactModel, TextMatchesOnSampleValues) {
  for (const Real48 value : SampleReal48s(1804, 2)) {
    for (const int decimals : {0, 4, 18})
      ASSERT_EQ(model::RealToText(value, 4, decimals), RealToText(value, 4, decimals)) << SixBytes(value);
  }
}

// A text in the scan's grammar or near it: blanks, a sign, digits and a
// point, an exponent in decimal or "$" hexadecimal with a sign of its own, up
// to the edges of its range, and stray characters; or a jumble of them.
std::string RandomEntry(std::mt19937_64& random) {
  static const char kAlphabet[] = "0123456789.+-eE$ AFaf,x";
  const auto pick = [&](const char* choices) { return choices[random() % std::char_traits<char>::length(choices)]; };
  std::string text;
  if (random() % 4 == 0) {
    for (int i = static_cast<int>(random() % 16); i > 0; --i) text += pick(kAlphabet);
    return text;
  }
  if (random() % 4 == 0) text.append(static_cast<std::size_t>(1 + random() % 3), ' ');
  if (random() % 3 == 0) text += pick("+-");
  std::string mantissa;
  for (int i = static_cast<int>(random() % 25); i > 0; --i) mantissa += pick("0123456789");
  if (random() % 2) mantissa.insert(static_cast<std::size_t>(random() % (mantissa.size() + 1)), ".");
  text += mantissa;
  if (random() % 2) {
    text += pick("eE");
    if (random() % 3 == 0) text += pick("+-");
    if (random() % 3 == 0) {
      text += '$';
      for (int i = static_cast<int>(random() % 10); i > 0; --i) text += pick("0123456789ABCDEFabcdef");
    } else {
      static const char* const kExponents[] = {"0",    "1",    "38",   "39",         "4096",       "4932",
                                               "4933", "4998", "4999", "2147483647", "2147483648", "0004998"};
      const std::uint64_t choice = random() % 16;
      text += choice < std::size(kExponents) ? kExponents[choice] : std::to_string(random() % 100);
    }
  }
  if (random() % 16 == 0) text += pick(kAlphabet);
  return text;
}

// The model's scan of any text, its form among it, against the library's;
// first on texts whose ends lie on either side of the 255th character.
TEST(ExactModel, ScanMatchesOnAnyText) {
  const struct {
    std::string text;
    const char* expected;
  } rows[] = {
      {std::string(251, ' ') + "5.25x", "83 00 00 00 00 28"},  // the "x" lies past the first 255
      {std::string(250, ' ') + "5.25x", "00 00 00 00 00 00"},
      {"5" + std::string(255, '0') + "x", "overflow"},  // 5e254
  };
  for (const auto& row : rows) {
    EXPECT_EQ(HexModel(ScanModel(row.text)), row.expected) << row.text;
    EXPECT_EQ(ScanResult(row.text), row.expected) << row.text;
  }
  std::mt19937_64 random(1998);
  int numbers = 0, overflows = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string text = RandomEntry(random);
    const std::string expected = HexModel(ScanModel(text));
    ASSERT_EQ(expected, ScanResult(text)) << "text \"" << text << "\"";
    numbers += expected != "00 00 00 00 00 00" && expected != "overflow";
    overflows += expected == "overflow";
  }
  // Most texts are numbers, some too large for six bytes.
  EXPECT_GT(numbers, 5000);
  EXPECT_GT(overflows, 1000);
}

// Whole clicks on any texts, failures among them (B is often 0), with the
// result text at any width and number of decimals.
TEST(ExactModel, ClickMatchesOnAnyTexts) {
  std::mt19937_64 random(3497);
  for (int round = 0; round < 20000; ++round) {
    const std::string n = RandomEntry(random), d = RandomEntry(random);
    const std::string b = random() % 4 == 0 ? "0" : RandomEntry(random);
    const int width = static_cast<int>(random() % 300) - 10, decimals = static_cast<int>(random() % 24) - 2;
    SCOPED_TRACE("N \"" + n + "\", D \"" + d + "\", B \"" + b + "\", width " + std::to_string(width) + ", decimals " +
                 std::to_string(decimals));
    ASSERT_EQ(reference::Click(reference::kExactModel, n, d, b, width, decimals),
              reference::Click(reference::kLibrary, n, d, b, width, decimals));
  }
}

}  // namespace
}  // namespace calc
