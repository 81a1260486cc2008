// SPDX-License-Identifier: MIT
#include "calc/real_to_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "calc/extended.h"
#include "calc/powers_of_ten.h"

namespace calc {
namespace {

constexpr int kSignificantDigits = 18;
constexpr int kExponentFormFrom = 36;  // decimal exponent
constexpr int kExponentDigits = 4;
// The longest texts before padding: the fixed form's sign, its integer
// digits (the value is below 10^kExponentFormFrom), point and decimals; the
// exponent form's sign, digits, point, "E", sign and exponent digits.
constexpr int kLongestFixedForm = 1 + kExponentFormFrom + 1 + kMaxDecimals;
constexpr int kLongestExponentForm = 1 + kSignificantDigits + 1 + 2 + kExponentDigits;
constexpr int kLongestText = std::max(kLongestFixedForm, kLongestExponentForm);
static_assert(kLongestText <= kMaxTextLength, "a text is never cut before it is padded");
// floor(E * log10(2)) for a binary exponent E, as a 16-bit fixed-point factor.
constexpr std::int32_t kLog10Of2Fixed16 = 19728;
constexpr std::uint64_t kDigitLimit = 1000000000000000000;  // 10^18

// The leading significant digits of a value; `exponent` is the decimal
// exponent of the first one. Digits past `count` read as "0".
struct DecimalDigits {
  char digit[kSignificantDigits];
  int count;
  int exponent;

  char At(int i) const { return i < count ? digit[i] : '0'; }
};

constexpr std::uint32_t kNineDigits = 1000000000;

constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes a number below 10^9 as exactly nine digits: the first, then four
// pairs, from two halves that are split independently.
void WriteNineDigits(char* out, std::uint32_t value) {
  const std::uint32_t high = value / 10000, low = value % 10000;  // five digits and four
  const std::uint32_t middle = high % 10000;
  out[0] = static_cast<char>('0' + high / 10000);
  std::memcpy(out + 1, &kDigitPairs[2 * (middle / 100)], 2);
  std::memcpy(out + 3, &kDigitPairs[2 * (middle % 100)], 2);
  std::memcpy(out + 5, &kDigitPairs[2 * (low / 100)], 2);
  std::memcpy(out + 7, &kDigitPairs[2 * (low % 100)], 2);
}

// Returns the 18 leading digits of a non-negative value, or no digits and
// exponent 0 for zero.
DecimalDigits ToDigits(Extended magnitude) {
  DecimalDigits d{};
  if (ExponentOf(magnitude) == 0 && magnitude.significand == 0) return d;
  soft::Flags flags;
  const int binary_exponent = ExponentOf(magnitude) - kExtendedBias;
  d.exponent = (binary_exponent * kLog10Of2Fixed16) >> 16;
  std::uint64_t integer =
      IntegerOf(soft::RoundToInteger(ScaleByPowerOfTen(flags, magnitude, kSignificantDigits - 1 - d.exponent), flags));
  // An estimate one too low leaves 19 digits (the value is below 10^19 <
  // 2^64): divided by 10 and rounded to an integer, nearest even. In
  // integers, as the extended quotient and its rounding give it: a tenth of
  // an integer below 2^64 keeps three bits or more below the point, so its
  // rounding at 64 bits neither makes nor breaks a tie. Without a branch,
  // since the estimate is low for some leading digits and not for others.
  const std::uint64_t tenth = integer / 10, last = integer % 10;
  const std::uint64_t rounded = tenth + ((last > 5) | ((last == 5) & (tenth & 1)));
  const bool nineteen_digits = integer >= kDigitLimit;
  integer = nineteen_digits ? rounded : integer;
  d.exponent += nineteen_digits;
  // Two independent halves of nine digits, two digits a step.
  WriteNineDigits(d.digit, static_cast<std::uint32_t>(integer / kNineDigits));
  WriteNineDigits(d.digit + 9, static_cast<std::uint32_t>(integer % kNineDigits));
  d.count = kSignificantDigits;
  return d;
}

// Cuts the digits to `keep`, rounding half up on the first digit dropped; a
// carry past the first digit leaves "1" one decade up. Below 0 keeps nothing.
void RoundDigits(DecimalDigits& d, int keep) {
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

void PutFixed(TextBuffer& out, bool negative, const DecimalDigits& d, int decimals) {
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

void PutExponentForm(TextBuffer& out, bool negative, const DecimalDigits& d) {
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

}  // namespace

std::string RealToText(Real48 value, int width, int decimals) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  const Extended x = Widen(value);
  const bool negative = SignOf(x);
  DecimalDigits digits = ToDigits(Magnitude(x));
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
