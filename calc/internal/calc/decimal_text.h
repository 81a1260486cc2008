// SPDX-License-Identifier: MIT
// The result text from a value's 18 leading decimal digits, apart from the
// arithmetic that finds them (the library's in software, the reference's on
// the x87 unit): the digits written from an integer, cut and rounded to the
// decimals asked for, laid out in the fixed or the exponent form, and padded.
//
//   DigitsToText(false, {349699658636018000, 0}, 4, 4) -> "3.4970"
//   DigitsToText(true, {999950000000000000, -1}, 4, 4)  -> "-1.0000"
//   DigitsToText(false, {699399317271731245, 36}, 4, 4) -> " 6.99399317271731245E+0036"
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

// A value's leading significant digits as an integer below 10^18, the first
// of the 18 standing for 10^exponent; a zero value has integer 0.
struct LeadingDigits {
  std::uint64_t integer;
  int exponent;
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

// Writes an integer below 10^18 as exactly 18 digits, leading zeros
// included, in two independent halves: 5 -> "000000000000000005".
inline void WriteEighteenDigits(char* out, std::uint64_t integer) {
  WriteNineDigits(out, static_cast<std::uint32_t>(integer / kNineDigits));
  WriteNineDigits(out + 9, static_cast<std::uint32_t>(integer % kNineDigits));
}

// kHalfUnits[keep + 1] is half a unit of the last of `keep` digits kept of
// the 18: 5 * 10^(17 - keep) for keep from 0 to 17; and 0 for keep -1 (the
// first digit lies two places or more past the last one shown) and 18
// (nothing is cut).
inline constexpr std::array<std::uint64_t, kSignificantDigits + 2> kHalfUnits = [] {
  std::array<std::uint64_t, kSignificantDigits + 2> halves{};
  std::uint64_t half = 5;
  for (int keep = kSignificantDigits - 1; keep >= 0; --keep, half *= 10)
    halves[static_cast<std::size_t>(keep + 1)] = half;
  return halves;
}();

// Rounds the digits half up so that `keep` of them stand; a carry past the
// first digit leaves 1 one decade up. The digits after the kept ones are
// left as they are, and not read. With keep 0 the value rounds to 0 or to 1
// one decade up; below 0 it shows as 0 and is left alone, and so it is from
// 18 up, where nothing is cut.
//
//   {999950000000000000, -1}, keep 4 -> {100000000000000000, 0}
inline LeadingDigits RoundLeadingDigits(LeadingDigits d, int keep) {
  const auto half = kHalfUnits[static_cast<std::size_t>(std::clamp(keep, -1, kSignificantDigits) + 1)];
  const std::uint64_t sum = d.integer + half;
  // Without branches: whether the digit dropped is 5 or more, and whether all
  // kept are 9s, is what a predictor cannot learn.
  const bool carried = sum >= kDigitLimit;
  return {carried ? sum / 10 : sum, d.exponent + carried};
}

// Appends to a buffer that has room for the longest text written.
class TextBuffer {
 public:
  void Put(char c) { text_[length_++] = c; }
  // Puts `count` characters of `from`, copying a fixed `span` of them (at
  // least `count`, and no more than the room left) so that the copy is a few
  // wide moves and not a loop.
  template <int span>
  void PutSpan(const char* from, int count) {
    std::memcpy(text_ + length_, from, span);
    length_ += count;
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

// The fixed form of digits rounded to `decimals` (0 to 18), for an exponent
// below kExponentFormFrom. From a row of zeros in which the digits stand at
// their places: the units first, so that a value below 1 has its leading
// zeros there; the text is the units and above, the point and the decimals.
inline void PutFixed(TextBuffer& out, bool negative, LeadingDigits d, int decimals) {
  d = RoundLeadingDigits(d, decimals + d.exponent + 1);
  // Row place i stands for 10^(integer_places - 1 - i). What lies past the
  // last decimal is not read: the digits that rounding left there, or all
  // 18 of a value that shows as 0 (placed no further than kFurthest, which
  // lies past every decimal).
  const int integer_places = std::max(d.exponent, 0) + 1;
  constexpr int kFurthest = kMaxDecimals + 2;
  char row[kExponentFormFrom + kMaxDecimals + kSignificantDigits];
  std::memset(row, '0', sizeof row);
  WriteEighteenDigits(row + std::min(integer_places - 1 - d.exponent, kFurthest), d.integer);
  if (negative) out.Put('-');
  out.PutSpan<kExponentFormFrom>(row, integer_places);
  if (decimals == 0) return;
  out.Put('.');
  out.PutSpan<kMaxDecimals>(row + integer_places, decimals);
}

// The exponent form: all 18 digits, unrounded.
inline void PutExponentForm(TextBuffer& out, bool negative, LeadingDigits d) {
  char digits[kSignificantDigits];
  WriteEighteenDigits(digits, d.integer);
  out.Put(negative ? '-' : ' ');
  out.Put(digits[0]);
  out.Put('.');
  out.PutSpan<kSignificantDigits - 1>(digits + 1, kSignificantDigits - 1);
  out.Put('E');
  out.Put(d.exponent < 0 ? '-' : '+');
  int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
  char exponent[kExponentDigits];
  for (int i = kExponentDigits - 1; i >= 0; --i, magnitude /= 10) exponent[i] = static_cast<char>('0' + magnitude % 10);
  out.PutSpan<kExponentDigits>(exponent, kExponentDigits);
}

// Returns the text of a value with these leading digits: from 10^36 on, the
// exponent form with all 18 digits; below, the fixed form with `decimals`
// (0 to 18; others are clamped) after the point. Blanks on the left make it
// `width` long at least; it is cut at 255 characters.
inline std::string DigitsToText(bool negative, LeadingDigits digits, int width, int decimals) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  TextBuffer out;
  if (digits.exponent >= kExponentFormFrom) {
    PutExponentForm(out, negative, digits);
  } else {
    PutFixed(out, negative, digits, decimals);
  }
  return out.Padded(width);
}

}  // namespace calc
