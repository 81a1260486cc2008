// SPDX-License-Identifier: MIT
// The three routines of the click once more, with every extended operation
// run on the x87 unit (long double, 64-bit significand, nearest, every
// exception masked): the reference that the library's software arithmetic is
// held against on whole clicks. The steps are the library's; only the
// arithmetic is the unit's. The six-byte conversions are the library's own,
// which have tests of their own.
//
//   x87::TextToReal("1.25")                 -> 81 00 00 00 00 20
//   x87::RealToText(x87::TextToReal("0.99995"), 4, 4) -> "1.0000"
#pragma once

#include "text_model.h"
#include "x87_unit.h"

#if ZAVIT_X87_UNIT

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calc/fp_error.h"
#include "calc/powers_of_ten.h"
#include "calc/real48.h"
#include "calc/text.h"

namespace calc::x87 {

inline long double Load(Real48 value) { return Fenced(LongDoubleOf(Widen(value))); }
inline Real48 Store(long double value) { return Narrow(ExtendedOf(Fenced(value))); }

// value * 10^scale, or value / 10^-scale, with the table's powers.
inline long double ScaleByPowerOfTen(long double value, int scale) {
  // The last table entry stands for 10^4096. Taking it out first keeps the remaining power finite:
  // 10^4998 is beyond the format, but 4998 leaves only 902 for the loops below.
  const long double largest = Fenced(LongDoubleOf(kBinaryPowerBits.back()));
  if (scale > 4096) {
    value = value * largest;
    scale -= 4096;
  } else if (scale < -4096) {
    value = value / largest;
    scale += 4096;
  }
  const int magnitude = scale < 0 ? -scale : scale;
  long double power = 1;
  for (int i = 0; i < magnitude % 8; ++i) power *= 10;  // exact
  power = Fenced(power);
  // Entry j is 10^(8 * 2^j), so the bits of magnitude / 8 pick the factors. For 29 the loop above
  // gives 10^5, and 29 / 8 = 3 picks 10^8 and 10^16.
  for (int j = 0, bits = magnitude / 8; bits != 0; ++j, bits >>= 1) {
    if (bits & 1) power = power * Fenced(LongDoubleOf(kBinaryPowerBits[static_cast<std::size_t>(j)]));
  }
  // Dividing by a positive power avoids a rounded 10^-n: 125 with scale -2 is 125 / 100, exactly
  // 1.25.
  return scale >= 0 ? value * power : value / power;
}

// Leaves i at the first character that is not a digit, so the caller can tell whether anything
// follows the exponent.
inline std::optional<int> ScanExponent(std::string_view text, std::size_t& i) {
  const auto digit_value = [](char c, bool hex) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  bool negative = false;
  if (at(i) == '-' || at(i) == '+') negative = text[i++] == '-';
  const bool hex = at(i) == '$';
  if (hex) ++i;
  if (digit_value(at(i), hex) < 0) return std::nullopt;
  std::int64_t value = 0;
  for (int d; (d = digit_value(at(i), hex)) >= 0; ++i) {
    value = value * (hex ? 16 : 10) + d;
    // Checked after each digit, so value stays far below the int64 limit however long the text is.
    if (value > (hex ? INT64_C(0xFFFFFFFF) : INT64_C(0x7FFFFFFF))) return std::nullopt;
  }
  // Hex is a signed 32-bit pattern, and the sign applies after it: $FFFFFFFF is -1, -$FFFFFFFF is
  // 1.
  if (hex && value > INT64_C(0x7FFFFFFF)) value -= INT64_C(0x100000000);
  if (negative) value = -value;
  if (value < -4998 || value > 4998) return std::nullopt;
  return static_cast<int>(value);
}

inline Real48 TextToReal(std::string_view text) {
  text = text.substr(0, kMaxTextLength);
  if (text.empty()) return Real48{};
  std::optional<long double> result;
  {
    const X87Unit unit;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) return Real48{};
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
    long double value = Fenced(0);
    bool any = false, fraction = false;
    int fraction_digits = 0;
    for (; i < text.size(); ++i, any = true) {
      if (text[i] >= '0' && text[i] <= '9') {
        // Past 2^64 the product and the sum may each round, so they stay two separate steps.
        value = value * 10;
        value = value + Fenced(text[i] - '0');
        fraction_digits += fraction;
      } else if (text[i] == '.' && !fraction) {
        fraction = true;
      } else {
        break;
      }
    }
    if (!any) return Real48{};
    int exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
      const std::optional<int> scanned = ScanExponent(text, ++i);
      if (!scanned) return Real48{};
      exponent = *scanned;
    }
    if (i != text.size()) return Real48{};
    // The point is settled here: "1.25e3" arrives as 125 with scale 3 - 2 = 1 and becomes 1250.
    value = ScaleByPowerOfTen(value, exponent - fraction_digits);
    if (negative) value = -value;
    // Must be read before the guard's destructor clears the flags. An overflow here, as from
    // "1e4998", yields zero, while 1e39 still fits a long double and goes on to Store.
    if (!(unit.Flags(value) & (kOverflowFlag | kInvalidFlag))) result = value;
  }
  return result ? Store(*result) : Real48{};
}

inline Real48 CalculateInductance(Real48 N, Real48 D, Real48 B) {
  const X87Unit unit;
  const long double n = Load(N), d = Load(D), b = Load(B);
  // The area, like the root below, is rounded to six bytes and loaded again. Keeping it in a
  // register could change the last bits of the result.
  const Real48 area = Store(d * d * Fenced(LongDoubleOf({0xC8F5C28F5C28F5C3, 0x3FFE})));
  const long double ratio = (d * d) / (b * b);
  // With B zero, a nonzero D raises zero divide and a zero D gives 0 / 0, which is invalid.
  const std::uint16_t flags = unit.Flags(ratio);
  if (flags & kInvalidFlag) throw EInvalidOp();
  if (flags & kZeroDivideFlag) throw EZeroDivide();
  long double root_argument = ratio + 1;
  asm volatile("fsqrt" : "+t"(root_argument));
  const Real48 root = Store(root_argument);
  const long double turns = Load(Real48{{0x7A, 0x7F, 0xFB, 0x3A, 0x70, 0x4E}});
  const long double numerator = Load(area) * ((n * n) * turns);
  // The ratio holds B squared, so the sign of B reaches the result only through this factor.
  const long double denominator = Load(root) * b;
  return Store(numerator / denominator);
}

// Rounds as the control word says, so an X87Unit must be alive: to nearest, ties to even, 2.5 to
// 2.
inline long double RoundToInteger(long double value) {
  asm volatile("frndint" : "+t"(value));
  return value;
}

inline std::string RealToText(Real48 value, int width, int decimals) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  const Extended x = Widen(value);
  const bool negative = SignOf(x);
  std::string digits;  // 18 of them, or none for zero
  int e10 = 0;
  if (ExponentOf(x) != 0) {
    const X87Unit unit;
    // Estimates the decimal exponent from the binary one, as 19728 / 65536 is about log10(2). For
    // both 8 and 10 the binary exponent is 3, which gives 0.
    e10 = ((ExponentOf(x) - kExtendedBias) * 19728) >> 16;
    long double scaled = RoundToInteger(ScaleByPowerOfTen(Fenced(LongDoubleOf(Magnitude(x))), 17 - e10));
    // Corrects an estimate that is one too low: 10 scales to 10^18, which becomes 10^17 with e10 =
    // 1.
    if (Fenced(1e18L) <= scaled) {
      scaled = scaled / 10;
      ++e10;
    }
    digits = std::to_string(static_cast<std::uint64_t>(RoundToInteger(scaled)));
    digits.insert(0, 18 - digits.size(), '0');
  }
  return TextOfDigits(negative, std::move(digits), e10, width, decimals);
}

}  // namespace calc::x87

#endif
