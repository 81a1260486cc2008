// SPDX-License-Identifier: MIT
// The grammar of an entry text, apart from its arithmetic: the scan checks the
// form and reads the exponent, and hands each digit of the number to the
// caller, who accumulates them in its own arithmetic (the library in software,
// the reference on the x87 unit). The blanks, sign, point and exponent are
// read here, once.
//
//   ScanNumber(" -12.5E3", take) -> take(1), take(2), take(5); {negative, 1 digit after the point, exponent 3}
//   ScanNumber(".", take)        -> no digits; {positive, 0 digits after the point, exponent 0}
//   ScanNumber("1E$FFFFFFFF", take) -> take(1); {positive, 0, exponent -1}
//   ScanNumber("2,5", take)      -> nothing (take(2) may have run)
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace calc {

inline constexpr std::int64_t kMaxScannedExponent = 4998;
inline constexpr std::int64_t kMaxDecimalExponent = INT32_MAX;
inline constexpr std::int64_t kHexExponentLimit = std::int64_t{1} << 32;

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns the value of a hexadecimal digit, or -1 for any other character.
inline int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Walks a text once, front to back. Past the end, Peek reads '\0'. Two
// pointers rather than an index: the digit loop around a caller's step keeps
// its state in registers that way.
class TextCursor {
 public:
  explicit TextCursor(std::string_view text) : next_(text.data()), end_(text.data() + text.size()) {}
  bool AtEnd() const { return next_ == end_; }
  char Peek() const { return AtEnd() ? '\0' : *next_; }
  bool Take(char c) {
    if (AtEnd() || *next_ != c) return false;
    ++next_;
    return true;
  }
  char Next() { return *next_++; }

 private:
  const char* next_;
  const char* end_;
};

// Reads the part after "E": an optional sign, then decimal digits or "$" and
// hexadecimal digits read as a 32-bit two's-complement number. Returns nothing
// when the form is broken or the value lies outside -4998 to 4998.
//
//   "+12" -> 12    "-$A" -> -10    "$FFFFFFFF" -> -1    "4999" -> nothing
inline std::optional<int> ScanExponent(TextCursor& in) {
  const bool negative = in.Take('-');
  if (!negative) in.Take('+');
  std::int64_t value = 0;
  if (in.Take('$')) {
    if (HexDigitValue(in.Peek()) < 0) return std::nullopt;
    for (int digit; (digit = HexDigitValue(in.Peek())) >= 0; in.Next()) {
      value = value * 16 + digit;
      if (value >= kHexExponentLimit) return std::nullopt;
    }
    if (value > INT32_MAX) value -= kHexExponentLimit;
  } else {
    if (!IsDigit(in.Peek())) return std::nullopt;
    while (IsDigit(in.Peek())) {
      value = value * 10 + (in.Next() - '0');
      if (value > kMaxDecimalExponent) return std::nullopt;
    }
  }
  if (negative) value = -value;
  if (value < -kMaxScannedExponent || value > kMaxScannedExponent) return std::nullopt;
  return static_cast<int>(value);
}

// What a number's text says besides its digits.
struct ScannedNumber {
  bool negative;
  int fraction_digits;  // digits after the point
  int exponent;         // 0 without "E"
};

// Scans the whole text as a decimal number: blanks, a sign, digits with at
// most one point (one character at least), an optional exponent, and nothing
// after. Each digit goes to take_digit(unsigned) in order, as it is read, so
// that the digits are walked once. Returns nothing when the text is not a
// number; take_digit may have run for some digits before the fault.
template <class TakeDigit>
inline std::optional<ScannedNumber> ScanNumber(std::string_view text, TakeDigit&& take_digit) {
  TextCursor in(text);
  while (in.Take(' ')) {
  }
  if (in.AtEnd()) return std::nullopt;
  ScannedNumber number{};
  number.negative = in.Take('-');
  if (!number.negative) in.Take('+');
  bool any = false;
  for (bool fraction = false;;) {
    if (IsDigit(in.Peek())) {
      take_digit(static_cast<unsigned>(in.Next() - '0'));
      number.fraction_digits += fraction;
    } else if (!fraction && in.Take('.')) {
      fraction = true;
    } else {
      break;
    }
    any = true;
  }
  if (!any) return std::nullopt;
  if (in.Take('E') || in.Take('e')) {
    const std::optional<int> exponent = ScanExponent(in);
    if (!exponent) return std::nullopt;
    number.exponent = *exponent;
  }
  if (!in.AtEnd()) return std::nullopt;
  return number;
}

}  // namespace calc
