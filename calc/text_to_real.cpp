// SPDX-License-Identifier: MIT
#include "calc/text_to_real.h"

#include <array>
#include <cstdint>
#include <optional>

#include "calc/powers_of_ten.h"

namespace calc {
namespace {

constexpr std::int64_t kMaxExponent = 4998;
constexpr std::int64_t kMaxDecimalExponent = INT32_MAX;
constexpr std::int64_t kHexExponentLimit = std::int64_t{1} << 32;
// The largest integer that takes any digit below 2^64: (2^64 - 1 - 9) / 10.
constexpr std::uint64_t kGatherLimit = (~std::uint64_t{0} - 9) / 10;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns the value of a hexadecimal digit, or -1 for any other character.
int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Walks a text once, front to back.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ == text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  bool Take(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  char Next() { return text_[pos_++]; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Reads the part after "E": an optional sign, then decimal digits or "$" and
// hexadecimal digits read as a 32-bit two's-complement number. Returns nothing
// when the form is broken or the value lies outside -4998 to 4998.
std::optional<int> ScanExponent(Cursor& in) {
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
  if (value < -kMaxExponent || value > kMaxExponent) return std::nullopt;
  return static_cast<int>(value);
}

constexpr std::array<Extended, 10> kDigits = [] {
  std::array<Extended, 10> digits{};
  for (std::uint64_t i = 0; i < digits.size(); ++i) digits[i] = ExactInteger(i);
  return digits;
}();
constexpr Extended kTen = ExactInteger(10);

// Scans the whole text as a decimal number. Returns nothing when the text is
// not a number or its value overflows the extended range.
std::optional<Extended> Scan(soft::Flags& flags, std::string_view text) {
  Cursor in(text);
  while (in.Take(' ')) {
  }
  if (in.AtEnd()) return std::nullopt;
  const bool negative = in.Take('-');
  if (!negative) in.Take('+');

  // While the digits so far form an integer below 2^64, each v * 10 and
  // v + digit is exact and raises no flag, so the digits gather in an integer
  // first; the extended steps take over at the digit that might not fit
  // (from an integer above kGatherLimit, whose steps are still exact, so
  // that where they take over changes nothing).
  std::uint64_t integer = 0;
  bool gathering = true;
  Extended value = kDigits[0];
  bool any = false;
  int fraction_digits = 0;
  for (bool fraction = false;;) {
    if (IsDigit(in.Peek())) {
      const auto digit = static_cast<unsigned>(in.Next() - '0');
      if (gathering && integer <= kGatherLimit) {
        integer = integer * 10 + digit;
      } else {
        if (gathering) value = ExactInteger(integer);
        gathering = false;
        value = soft::Multiply(value, kTen, flags);
        value = soft::Add(value, kDigits[digit], flags);
      }
      fraction_digits += fraction;
    } else if (!fraction && in.Take('.')) {
      fraction = true;
    } else {
      break;
    }
    any = true;
  }
  if (!any) return std::nullopt;
  if (gathering) value = ExactInteger(integer);

  int exponent = 0;
  if (in.Take('E') || in.Take('e')) {
    const std::optional<int> scanned = ScanExponent(in);
    if (!scanned) return std::nullopt;
    exponent = *scanned;
  }
  if (!in.AtEnd()) return std::nullopt;

  // The digits give zero or a normal value, which 10^0 = 1 leaves as it is.
  if (exponent != fraction_digits) value = ScaleByPowerOfTen(flags, value, exponent - fraction_digits);
  if (negative) value = Negated(value);
  if (flags.raised & (kOverflowFlag | kInvalidFlag)) return std::nullopt;
  return value;
}

}  // namespace

Real48 TextToReal(std::string_view text) {
  text = text.substr(0, kMaxTextLength);
  if (text.empty()) return Real48{};
  soft::Flags flags;
  const std::optional<Extended> value = Scan(flags, text);
  return value ? Narrow(*value) : Real48{};
}

}  // namespace calc
