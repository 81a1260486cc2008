// SPDX-License-Identifier: MIT
#include "calc/text_to_real.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "calc/decimal_scan.h"
#include "calc/powers_of_ten.h"
#include "calc/real48_format.h"

namespace calc {
namespace {

// The largest integer that takes any digit below 2^64: (2^64 - 1 - 9) / 10.
constexpr std::uint64_t kGatherLimit = (~std::uint64_t{0} - 9) / 10;

constexpr std::array<Extended, 10> kDigits = [] {
  std::array<Extended, 10> digits{};
  for (std::size_t i = 0; i < digits.size(); ++i) digits[i] = ExactInteger(i);
  return digits;
}();
constexpr Extended kTen = ExactInteger(10);

// Scans the whole text as a decimal number. Returns nothing when the text is
// not a number or its value overflows the extended range.
std::optional<Extended> Scan(soft::Flags& flags, std::string_view text) {
  // While the digits so far form an integer below 2^64, each v * 10 and
  // v + digit is exact and raises no flag, so the digits gather in an integer
  // first; the extended steps take over at the digit that might not fit
  // (from an integer above kGatherLimit, whose steps are still exact, so
  // that where they take over changes nothing).
  std::uint64_t integer = 0;
  bool gathering = true;
  Extended value = kDigits[0];
  const std::optional<ScannedNumber> number = ScanNumber(text, [&](unsigned digit) {
    if (gathering && integer <= kGatherLimit) {
      integer = integer * 10 + digit;
    } else {
      if (gathering) value = ExactInteger(integer);
      gathering = false;
      value = soft::Multiply(value, kTen, flags);
      value = soft::Add(value, kDigits[digit], flags);
    }
  });
  if (!number) return std::nullopt;
  if (gathering) value = ExactInteger(integer);

  // The digits give zero or a normal value, which 10^0 = 1 leaves as it is.
  const int scale = number->exponent - number->fraction_digits;
  if (scale != 0) value = ScaleByPowerOfTen(flags, value, scale);
  if (number->negative) value = Negated(value);
  if (flags.raised & (kOverflowFlag | kInvalidFlag)) return std::nullopt;
  return value;
}

}  // namespace

Real48 TextToReal(std::string_view text) {
  text = text.substr(0, kMaxTextLength);
  if (text.empty()) return Real48{};
  soft::Flags flags;
  const std::optional<Extended> value = Scan(flags, text);
  return value ? internal::Narrow(*value) : Real48{};
}

}  // namespace calc
