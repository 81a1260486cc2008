// SPDX-License-Identifier: MIT
// The click on the x87 unit (x87_click.h), tuned for timing: constants held
// as long doubles, the scan and the digits written without allocation, and a
// scope guard that leaves the caller's flags alone when they did not change.
#include "x87_click.h"

#if !ZAVIT_X87_UNIT
#error "the click on the x87 unit is built only where the unit is"
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "calc/exception_flags.h"
#include "calc/extended.h"
#include "calc/fp_error.h"
#include "calc/powers_of_ten.h"
#include "calc/real48.h"
#include "calc/text.h"

namespace calc::x87 {
namespace {

// The flags that make a routine fail, which it must not find raised by its
// caller.
constexpr std::uint16_t kFailingFlags = kInvalidFlag | kZeroDivideFlag | kOverflowFlag;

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

long double Load(Real48 value) { return Fenced(LongDoubleOf(Widen(value))); }
Real48 Store(long double value) { return Narrow(ExtendedOf(Fenced(value))); }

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
  for (std::size_t j = 0; j < powers.size(); ++j) powers[j] = LongDoubleOf(kBinaryPowerBits[j]);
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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The part after "E", at text[i]; nothing for a broken form or a value
// outside -4998 to 4998.
std::optional<int> ScanExponent(std::string_view text, std::size_t& i) {
  const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  const bool negative = at(i) == '-';
  if (negative || at(i) == '+') ++i;
  std::int64_t value = 0;
  if (at(i) == '$') {
    if (HexDigitValue(at(++i)) < 0) return std::nullopt;
    for (int digit; (digit = HexDigitValue(at(i))) >= 0; ++i) {
      value = value * 16 + digit;
      if (value >= (std::int64_t{1} << 32)) return std::nullopt;
    }
    if (value > INT32_MAX) value -= std::int64_t{1} << 32;
  } else {
    if (!IsDigit(at(i))) return std::nullopt;
    for (; IsDigit(at(i)); ++i) {
      value = value * 10 + (text[i] - '0');
      if (value > INT32_MAX) return std::nullopt;
    }
  }
  if (negative) value = -value;
  if (value < -4998 || value > 4998) return std::nullopt;
  return static_cast<int>(value);
}

constexpr std::array<long double, 10> kDigits = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr long double kTen = 10;

std::optional<long double> Scan(const Scope& unit, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return std::nullopt;
  const bool negative = text[i] == '-';
  if (negative || text[i] == '+') ++i;
  long double value = Fenced(0);
  bool any = false, fraction = false;
  int fraction_digits = 0;
  for (; i < text.size(); ++i, any = true) {
    if (IsDigit(text[i])) {
      value = value * kTen;
      value = value + kDigits[static_cast<std::size_t>(text[i] - '0')];
      fraction_digits += fraction;
    } else if (text[i] == '.' && !fraction) {
      fraction = true;
    } else {
      break;
    }
  }
  if (!any) return std::nullopt;
  int exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    const std::optional<int> scanned = ScanExponent(text, ++i);
    if (!scanned) return std::nullopt;
    exponent = *scanned;
  }
  if (i != text.size()) return std::nullopt;
  value = ScaleByPowerOfTen(value, exponent - fraction_digits);
  if (negative) value = -value;
  if (unit.Flags(value) & (kOverflowFlag | kInvalidFlag)) return std::nullopt;
  return value;
}

}  // namespace

Real48 TextToReal(std::string_view text) {
  text = text.substr(0, kMaxTextLength);
  if (text.empty()) return Real48{};
  const Scope unit;
  const std::optional<long double> value = Scan(unit, text);
  return value ? Store(*value) : Real48{};
}

Real48 CalculateInductance(Real48 N, Real48 D, Real48 B) {
  constexpr long double kTurns = LongDoubleOf(Widen(Real48{{0x7A, 0x7F, 0xFB, 0x3A, 0x70, 0x4E}}));
  constexpr long double kAreaFactor = LongDoubleOf({0xC8F5C28F5C28F5C3, 0x3FFE});
  const Scope unit;
  const long double n = Load(N), d = Load(D), b = Load(B);
  const Real48 area = Store((d * d) * kAreaFactor);
  const long double ratio = (d * d) / (b * b);
  const std::uint16_t flags = unit.Flags(ratio);
  if (flags & kInvalidFlag) throw EInvalidOp();
  if (flags & kZeroDivideFlag) throw EZeroDivide();
  const Real48 root = Store(SquareRoot(ratio + 1));
  const long double numerator = Load(area) * ((n * n) * kTurns);
  const long double denominator = Load(root) * b;
  return Store(numerator / denominator);
}

namespace {

// The 18 leading digits, the first standing for 10^exponent; past `count`
// they read as "0".
struct Digits {
  char digit[18];
  int count;
  int exponent;
  char At(int i) const { return i < count ? digit[i] : '0'; }
};

constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

void WriteNineDigits(char* out, std::uint32_t value) {
  out[8] = static_cast<char>('0' + value % 10);
  value /= 10;
  for (int i = 6; i >= 0; i -= 2, value /= 100) std::memcpy(out + i, &kDigitPairs[2 * (value % 100)], 2);
}

Digits ToDigits(Extended magnitude) {
  Digits d{};
  if (ExponentOf(magnitude) == 0) return d;
  const Scope unit;
  d.exponent = ((ExponentOf(magnitude) - kExtendedBias) * 19728) >> 16;
  long double scaled = RoundToInteger(ScaleByPowerOfTen(Fenced(LongDoubleOf(magnitude)), 17 - d.exponent));
  if (1e18L <= scaled) {
    scaled = scaled / 10;
    ++d.exponent;
  }
  const std::uint64_t integer = IntegerOf(ExtendedOf(RoundToInteger(scaled)));
  WriteNineDigits(d.digit, static_cast<std::uint32_t>(integer / 1000000000));
  WriteNineDigits(d.digit + 9, static_cast<std::uint32_t>(integer % 1000000000));
  d.count = 18;
  return d;
}

}  // namespace

std::string RealToText(Real48 value, int width, int decimals) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  const Extended x = Widen(value);
  const bool negative = SignOf(x);
  Digits d = ToDigits(Magnitude(x));
  char text[64];
  int length = 0;
  const auto put = [&](char c) { text[length++] = c; };
  if (d.exponent >= 36) {
    put(negative ? '-' : ' ');
    put(d.At(0));
    put('.');
    for (int i = 1; i < 18; ++i) put(d.At(i));
    put('E');
    put('+');
    for (int power = 1000; power > 0; power /= 10) put(static_cast<char>('0' + d.exponent / power % 10));
  } else {
    const int keep = decimals + d.exponent + 1;
    if (keep < 0) {
      d.count = 0;
    } else if (keep < d.count) {
      const bool up = d.digit[keep] >= '5';
      d.count = keep;
      if (up) {
        while (d.count > 0 && d.digit[d.count - 1] == '9') --d.count;
        if (d.count == 0) {
          d.digit[d.count++] = '1';
          ++d.exponent;
        } else {
          ++d.digit[d.count - 1];
        }
      }
    }
    if (negative) put('-');
    int next = 0;
    if (d.exponent < 0) {
      put('0');
    } else {
      for (; next <= d.exponent; ++next) put(d.At(next));
    }
    if (decimals > 0) {
      put('.');
      const int zeros = d.exponent < 0 ? std::min(-d.exponent - 1, decimals) : 0;
      for (int i = 0; i < zeros; ++i) put('0');
      for (int i = zeros; i < decimals; ++i) put(d.At(next++));
    }
  }
  const int blanks = width > length ? std::min(width - length, kMaxTextLength) : 0;
  std::string result(static_cast<std::size_t>(blanks), ' ');
  result.append(text, static_cast<std::size_t>(std::min(length, kMaxTextLength - blanks)));
  return result;
}

}  // namespace calc::x87
