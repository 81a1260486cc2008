// SPDX-License-Identifier: MIT
// The result text from a value's 18 leading decimal digits, apart from the
// arithmetic that finds them (the library's in software, the reference's on
// the x87 unit): the digits written from an integer, cut and rounded to the
// decimals asked for, laid out in the fixed or the exponent form, and padded.
//
//   digits = EighteenDigits(349699658636018000, 0):  DigitsToText(false, digits, 4, 4) -> "3.4970"
//   digits = EighteenDigits(999950000000000000, -1): DigitsToText(true, digits, 4, 4)  -> "-1.0000"
//   digits = EighteenDigits(699399317271731245, 36): DigitsToText(false, digits, 4, 4) -> " 6.99399317271731245E+0036"
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "calc/text.h"

namespace calc {

inline constexpr int kSignificantDigits = 18;
inline constexpr int kExponentFormFrom = 36;  // decimal exponent
inline constexpr int kExponentDigits = 4;
// The longest texts before padding: the fixed form's sign, its integer
// digits (the value is below 10^kExponentFormFrom), point and decimals; the
// exponent form's sign, digits, point, "E", sign and exponent digits.
inline constexpr int kLongestFixedForm = 1 + kExponentFormFrom + 1 + kMaxDecimals;
inline constexpr int kLongestExponentForm = 1 + kSignificantDigits + 1 + 2 + kExponentDigits;
inline constexpr int kLongestText = std::max(kLongestFixedForm, kLongestExponentForm);
static_assert(kLongestText <= kMaxTextLength, "a text is never cut before it is padded");
// floor(E * log10(2)) for a binary exponent E, as a 16-bit fixed-point factor.
inline constexpr std::int32_t kLog10Of2Fixed16 = 19728;
inline constexpr std::uint64_t kDigitLimit = 1000000000000000000;  // 10^kSignificantDigits
inline constexpr std::uint32_t kNineDigits = 1000000000;

// Returns the decimal exponent of the first digit of a value with the
// unbiased binary exponent given, or one less: 0 -> 0, 3 -> 0, -1 -> -1.
inline int EstimateDecimalExponent(int binary_exponent) { return (binary_exponent * kLog10Of2Fixed16) >> 16; }

// The leading significant digits of a value; `exponent` is the decimal
// exponent of the first one. Digits past `count` read as "0".
struct DecimalDigits {
  char digit[kSignificantDigits];
  int count;
  int exponent;

  char At(int i) const { return i < count ? digit[i] : '0'; }
};

inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes a number below 10^9 as exactly nine digits: the first, then four
// pairs, from two halves that are split independently.
inline void WriteNineDigits(char* out, std::uint32_t value) {
  const std::uint32_t high = value / 10000, low = value % 10000;  // five digits and four
  const std::uint32_t middle = high % 10000;
  out[0] = static_cast<char>('0' + high / 10000);
  std::memcpy(out + 1, &kDigitPairs[2 * (middle / 100)], 2);
  std::memcpy(out + 3, &kDigitPairs[2 * (middle % 100)], 2);
  std::memcpy(out + 5, &kDigitPairs[2 * (low / 100)], 2);
  std::memcpy(out + 7, &kDigitPairs[2 * (low % 100)], 2);
}

// Returns the 18 digits of an integer below 10^18, leading zeros included, the
// first standing for 10^exponent: 5 -> "000000000000000005".
inline DecimalDigits EighteenDigits(std::uint64_t integer, int exponent) {
  DecimalDigits d;
  // Two independent halves of nine digits, two digits a step.
  WriteNineDigits(d.digit, static_cast<std::uint32_t>(integer / kNineDigits));
  WriteNineDigits(d.digit + 9, static_cast<std::uint32_t>(integer % kNineDigits));
  d.count = kSignificantDigits;
  d.exponent = exponent;
  return d;
}

// Cuts the digits to `keep`, rounding half up on the first digit dropped; a
// carry past the first digit leaves "1" one decade up. Below 0 keeps nothing.
//
//   "99995", exponent -1, keep 4 -> "1", exponent 0     "12345", keep 2 -> "12"
inline void RoundDigits(DecimalDigits& d, int keep) {
  if (keep < 0) {
    d.count = 0;
    return;
  }
  if (keep >= d.count) return;
  const bool up = d.digit[keep] >= '5';
  d.count = keep;
  if (!up) return;
  while (d.count > 0 && d.digit[d.count - 1] == '9') --d.count;
  if (d.count == 0) {
    d.digit[d.count++] = '1';
    ++d.exponent;
  } else {
    ++d.digit[d.count - 1];
  }
}

// Appends to a buffer that has room for the longest text written.
class TextBuffer {
 public:
  void Put(char c) { text_[length_++] = c; }
  void Put(char c, int times) {
    for (int i = 0; i < times; ++i) Put(c);
  }
  // Blanks on the left up to width characters, then the first 255 of them.
  std::string Padded(int width) const {
    if (width <= length_) return std::string(text_, static_cast<std::size_t>(length_));
    const int blanks = std::min(width - length_, kMaxTextLength);
    std::string result(static_cast<std::size_t>(blanks), ' ');
    result.append(text_, static_cast<std::size_t>(std::min(length_, kMaxTextLength - blanks)));
    return result;
  }

 private:
  char text_[kLongestText];
  int length_ = 0;
};

inline void PutFixed(TextBuffer& out, bool negative, const DecimalDigits& d, int decimals) {
  if (negative) out.Put('-');
  int next = 0;
  if (d.exponent < 0) {
    out.Put('0');
  } else {
    for (; next <= d.exponent; ++next) out.Put(d.At(next));
  }
  if (decimals == 0) return;
  out.Put('.');
  const int zeros = d.exponent < 0 ? std::min(-d.exponent - 1, decimals) : 0;
  out.Put('0', zeros);
  for (int i = zeros; i < decimals; ++i) out.Put(d.At(next++));
}

inline void PutExponentForm(TextBuffer& out, bool negative, const DecimalDigits& d) {
  out.Put(negative ? '-' : ' ');
  out.Put(d.At(0));
  out.Put('.');
  for (int i = 1; i < kSignificantDigits; ++i) out.Put(d.At(i));
  out.Put('E');
  out.Put(d.exponent < 0 ? '-' : '+');
  int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
  char exponent[kExponentDigits];
  for (int i = kExponentDigits - 1; i >= 0; --i, magnitude /= 10) exponent[i] = static_cast<char>('0' + magnitude % 10);
  for (char c : exponent) out.Put(c);
}

// Returns the text of a value with these leading digits: from 10^36 on, the
// exponent form with all 18 digits; below, the fixed form with `decimals`
// (0 to 18; others are clamped) after the point. Blanks on the left make it
// `width` long at least; it is cut at 255 characters. The digits are rounded
// in place, not copied: they were just written two at a time, and a copy
// would read them back in wider pieces than were stored.
inline std::string DigitsToText(bool negative, DecimalDigits& digits, int width, int decimals) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  TextBuffer out;
  if (digits.exponent >= kExponentFormFrom) {
    PutExponentForm(out, negative, digits);
  } else {
    RoundDigits(digits, decimals + digits.exponent + 1);
    PutFixed(out, negative, digits, decimals);
  }
  return out.Padded(width);
}

}  // namespace calc
