// SPDX-License-Identifier: MIT
// The click on the x87 unit (x87_click.h), tuned for timing: constants held
// as long doubles, the scan and the digits written without allocation, and a
// scope guard that leaves the caller's flags alone when they did not change.
#include "x87_click.h"

#if !ZAVIT_X87_UNIT
#error "the click on the x87 unit is built only where the unit is"
#endif

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "calc/decimal_scan.h"
#include "calc/decimal_text.h"
#include "calc/exception_flags.h"
#include "calc/extended.h"
#include "calc/fp_error.h"
#include "calc/powers_of_ten.h"
#include "calc/real48.h"
#include "calc/real48_format.h"
#include "calc/text.h"

namespace reference::x87 {

// The library's types, and its own steps that the click on the unit shares:
// the scan's grammar and the result text's layout.
using calc::DigitsToText;
using calc::EstimateDecimalExponent;
using calc::Extended;
using calc::LeadingDigits;
using calc::Real48;
using calc::ScannedNumber;
using calc::ScanNumber;

namespace {

// The flags that make a routine fail, which it must not find raised by its
// caller.
constexpr std::uint16_t kFailingFlags = calc::kInvalidFlag | calc::kZeroDivideFlag | calc::kOverflowFlag;

// Installs the routines' arithmetic (kControlWord), with the flags that they
// read cleared. On leaving, also by a throw, it gives back the caller's
// control word and, only when they differ, its exception flags. X87Unit
// clears the caller's flags instead, which would change what the caller sees
// and what the next call costs.
class Scope {
 public:
  Scope() noexcept : saved_control_(ControlWord()), saved_flags_(StatusFlags()) {
    if (saved_flags_ & kFailingFlags) ClearFlags();
    LoadControlWord(kControlWord);
  }
  ~Scope() {
    if (StatusFlags() != saved_flags_) RestoreFlags(saved_flags_);
    LoadControlWord(saved_control_);
  }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  // The exception flags raised so far, once `settled` is computed.
  static std::uint16_t Flags(long double settled) noexcept { return X87Unit::Flags(settled); }

 private:
  [[gnu::noinline, gnu::cold]] static void RestoreFlags(std::uint16_t flags) noexcept {
    if (flags == 0) {
      ClearFlags();
    } else {
      SetStatusFlags(flags);
    }
  }

  std::uint16_t saved_control_;
  std::uint16_t saved_flags_;
};

long double Load(Real48 value) { return Fenced(LongDoubleOf(calc::internal::Widen(value))); }
Real48 Store(long double value) { return calc::internal::Narrow(ExtendedOf(Fenced(value))); }

long double SquareRoot(long double value) noexcept {
  asm volatile("fsqrt" : "+t"(value));
  return value;
}
long double RoundToInteger(long double value) noexcept {
  asm volatile("frndint" : "+t"(value));
  return value;
}

constexpr std::array<long double, 8> kSmallPowers = {1.0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L};
constexpr std::array<long double, 10> kBinaryPowers = [] {
  std::array<long double, 10> powers{};
  for (std::size_t j = 0; j < powers.size(); ++j) powers[j] = LongDoubleOf(calc::kBinaryPowerBits[j]);
  return powers;
}();

long double ScaleByPowerOfTen(long double value, int scale) {
  if (scale > 4096) {
    value = value * kBinaryPowers[9];
    scale -= 4096;
  } else if (scale < -4096) {
    value = value / kBinaryPowers[9];
    scale += 4096;
  }
  const int magnitude = std::abs(scale);
  long double power = kSmallPowers[static_cast<std::size_t>(magnitude % 8)];
  int bits = magnitude / 8;
  for (std::size_t j = 0; bits != 0; ++j, bits >>= 1) {
    if (bits & 1) power = power * kBinaryPowers[j];
  }
  return scale >= 0 ? value * power : value / power;
}

constexpr std::array<long double, 10> kDigits = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr long double kTen = 10;

std::optional<long double> Scan(const Scope& unit, std::string_view text) {
  long double value = Fenced(0);
  const std::optional<ScannedNumber> number = ScanNumber(text, [&](unsigned digit) {
    value = value * kTen;
    value = value + kDigits[digit];
  });
  if (!number) return std::nullopt;
  value = ScaleByPowerOfTen(value, number->exponent - number->fraction_digits);
  if (number->negative) value = -value;
  if (unit.Flags(value) & (calc::kOverflowFlag | calc::kInvalidFlag)) return std::nullopt;
  return value;
}

}  // namespace

Real48 TextToReal(std::string_view text) {
  text = text.substr(0, calc::kMaxTextLength);
  if (text.empty()) return Real48{};
  const Scope unit;
  const std::optional<long double> value = Scan(unit, text);
  return value ? Store(*value) : Real48{};
}

Real48 CalculateInductance(Real48 N, Real48 D, Real48 B) {
  constexpr long double kTurns = LongDoubleOf(calc::internal::Widen(Real48{{0x7A, 0x7F, 0xFB, 0x3A, 0x70, 0x4E}}));
  constexpr long double kAreaFactor = LongDoubleOf({0xC8F5C28F5C28F5C3, 0x3FFE});
  const Scope unit;
  const long double n = Load(N), d = Load(D), b = Load(B);
  const Real48 area = Store((d * d) * kAreaFactor);
  const long double ratio = (d * d) / (b * b);
  const std::uint16_t flags = unit.Flags(ratio);
  if (flags & calc::kInvalidFlag) throw calc::EInvalidOp();
  if (flags & calc::kZeroDivideFlag) throw calc::EZeroDivide();
  const Real48 root = Store(SquareRoot(ratio + 1));
  const long double numerator = Load(area) * ((n * n) * kTurns);
  const long double denominator = Load(root) * b;
  return Store(numerator / denominator);
}

namespace {

LeadingDigits ToDigits(Extended magnitude) {
  if (calc::ExponentOf(magnitude) == 0) return {0, 0};
  const Scope unit;
  int exponent = EstimateDecimalExponent(calc::ExponentOf(magnitude) - calc::kExtendedBias);
  long double scaled =
      RoundToInteger(ScaleByPowerOfTen(Fenced(LongDoubleOf(magnitude)), calc::kSignificantDigits - 1 - exponent));
  if (calc::kDigitLimit <= scaled) {
    scaled = scaled / 10;
    ++exponent;
  }
  return {calc::IntegerOf(ExtendedOf(RoundToInteger(scaled))), exponent};
}

}  // namespace

std::string RealToText(Real48 value, int width, int decimals) {
  const Extended x = calc::internal::Widen(value);
  return DigitsToText(calc::SignOf(x), ToDigits(calc::Magnitude(x)), width, decimals);
}

}  // namespace reference::x87
