// SPDX-License-Identifier: MIT
#include "exact_model.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "calc/fp_error.h"
#include "calc/text.h"

namespace reference::model {

// ---------------------------------------------------------------------------
// Exact values and their rounding.

Exact Round(std::uint64_t significand, int exponent, bool half, bool sticky) {
  if (half && (sticky || (significand & 1))) {
    // 2^64 * 2^exponent is 2^63 * 2^(exponent + 1).
    if (++significand == 0) return {std::uint64_t{1} << 63, exponent + 1};
  }
  return {significand, exponent};
}

Exact FromWide(Wide value, int exponent) {
  int top = 127;
  while (!(value >> top)) --top;
  if (top <= 63) return {static_cast<std::uint64_t>(value << (63 - top)), exponent - (63 - top)};
  const int drop = top - 63;
  const auto kept = static_cast<std::uint64_t>(value >> drop);
  const Wide rest = value & ((Wide{1} << drop) - 1);
  const Wide half = Wide{1} << (drop - 1);
  return Round(kept, exponent + drop, rest >= half, (rest & (half - 1)) != 0);
}

Exact Multiply(Exact a, Exact b) { return FromWide(Wide{a.significand} * b.significand, a.exponent + b.exponent); }

Exact Divide(Exact a, Exact b) {
  const Wide numerator = Wide{a.significand} << 64;
  const Wide quotient = numerator / b.significand;
  const Wide remainder = numerator % b.significand;
  const int exponent = a.exponent - b.exponent - 64;
  if (quotient >> 64) {  // 65 bits: the last one is the half bit
    const bool half = (quotient & 1) != 0;
    return Round(static_cast<std::uint64_t>(quotient >> 1), exponent + 1, half, remainder != 0);
  }
  // 64 bits: the half bit and the rest come from the remainder.
  const bool half = 2 * remainder >= b.significand;
  const bool sticky = half ? 2 * remainder != b.significand : remainder != 0;
  return Round(static_cast<std::uint64_t>(quotient), exponent, half, sticky);
}

// Adds two positive values: exactly in 128 bits while b overlaps a's
// significand, with b's lost bits jammed into bit 0 when it lies further down.
Exact Add(Exact a, Exact b) {
  if (a.exponent < b.exponent) std::swap(a, b);
  const int shift = a.exponent - b.exponent;
  if (shift > 126) return a;  // b is below a quarter of a's last bit
  Wide smaller = Wide{b.significand} << 63;
  if (shift > 0) {
    const bool lost = (smaller & ((Wide{1} << shift) - 1)) != 0;
    smaller = (smaller >> shift) | lost;
  }
  return FromWide((Wide{a.significand} << 63) + smaller, a.exponent - 63);
}

namespace {

// The exact integer square root of a 128-bit integer, by Newton's method
// from above.
Wide IntegerRoot(Wide n) {
  const Wide largest = (Wide{1} << 64) - 1;  // the root of any 128-bit integer is at most this
  Wide x = Wide{1} << 64;
  while (true) {
    const Wide y = (x + n / x) / 2;
    if (y >= x) break;
    x = y;
  }
  x = std::min(x, largest);
  while (x * x > n) --x;
  while (x < largest && (x + 1) * (x + 1) <= n) ++x;
  return x;
}

}  // namespace

Exact SquareRoot(Exact a) {
  // Make the exponent even and the radicand 127 or 128 bits long.
  Wide radicand = Wide{a.significand} << 64;
  int exponent = a.exponent - 64;
  if (exponent & 1) {
    radicand >>= 1;
    ++exponent;
  }
  const Wide root = IntegerRoot(radicand);
  const Wide remainder = radicand - root * root;
  // The root has 64 bits; the next bit and the rest come from the remainder:
  // (root + 1/2)^2 < radicand exactly when the remainder exceeds the root,
  // and it never equals the radicand.
  const bool above_half = remainder > root;
  return Round(static_cast<std::uint64_t>(root), exponent / 2, above_half, above_half);
}

std::uint64_t RoundToInteger(Exact a) {
  if (a.exponent >= 0) return a.significand << a.exponent;
  if (a.exponent < -64) return 0;
  const int drop = -a.exponent;
  const Wide wide = Wide{a.significand};
  const Wide integer = wide >> drop;
  const Wide rest = wide - (integer << drop);
  const Wide half = Wide{1} << (drop - 1);
  return static_cast<std::uint64_t>(integer + (rest > half || (rest == half && (integer & 1))));
}

// ---------------------------------------------------------------------------
// Powers of ten.

Exact NearestPowerOfTen(int n) {
  std::vector<std::uint32_t> big = {1};  // 5^n, least significant limb first
  for (int i = 0; i < n; ++i) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : big) {
      carry += std::uint64_t{limb} * 5;
      limb = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry) big.push_back(static_cast<std::uint32_t>(carry));
  }
  const int bits = 32 * static_cast<int>(big.size()) - __builtin_clz(big.back());
  auto bit = [&](int i) { return i >= 0 && ((big[i / 32] >> (i % 32)) & 1); };
  std::uint64_t top = 0;
  for (int i = bits - 1; i >= bits - 64; --i) top = (top << 1) | bit(i);
  bool sticky = false;
  for (int i = bits - 66; i >= 0 && !sticky; --i) sticky = bit(i);
  return Round(top, n + bits - 64, bit(bits - 65), sticky);
}

namespace {

// 10^magnitude as the table builds it: 10^0 to 10^7 exact, times the
// nearest 10^(8 * 2^j) for every set bit j of magnitude / 8, lowest first.
Exact PowerOfTen(int magnitude) {
  static const std::vector<Exact> powers = [] {
    std::vector<Exact> p;
    for (int j = 0; j < 10; ++j) p.push_back(NearestPowerOfTen(8 << j));
    return p;
  }();
  std::uint64_t small = 1;
  for (int i = 0; i < magnitude % 8; ++i) small *= 10;
  Exact power = FromWide(small, 0);
  for (int j = 0, bits = magnitude / 8; bits; ++j, bits >>= 1)
    if (bits & 1) power = Multiply(power, powers[j]);
  return power;
}

}  // namespace

Exact Scale(Exact value, int scale) {
  constexpr int kLargest = 4096;
  if (scale > kLargest) {
    value = Multiply(value, PowerOfTen(kLargest));
    scale -= kLargest;
  } else if (scale < -kLargest) {
    value = Divide(value, PowerOfTen(kLargest));
    scale += kLargest;
  }
  const Exact power = PowerOfTen(std::abs(scale));
  return scale >= 0 ? Multiply(value, power) : Divide(value, power);
}

// The format's largest exponent is 16383; a value rounded above it is an
// overflow.
bool BeyondExtendedRange(Exact value) { return value.exponent + 63 > 16383; }

// ---------------------------------------------------------------------------
// The six-byte format: byte 0 the exponent with bias 129 (0 for zero), then
// 39 fraction bits below a hidden 1, least significant first, and the sign
// in the top bit of byte 5.

namespace {

constexpr int kBias = 129;
constexpr Six kZero = {true, false, {0, 0}};

}  // namespace

Six SixOf(calc::Real48 value) {
  if (value.bytes[0] == 0) return kZero;
  std::uint64_t fraction = value.bytes[5] & 0x7F;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | value.bytes[i];
  const std::uint64_t top = (std::uint64_t{1} << 39) | fraction;  // 40 bits
  return {false, (value.bytes[5] & 0x80) != 0, {top << 24, value.bytes[0] - kBias - 39 - 24}};
}

calc::Real48 BytesOf(const Six& six) {
  if (six.zero) return calc::Real48{};
  calc::Real48 r{};
  const std::uint64_t top = six.value.significand >> 24;
  r.bytes[0] = static_cast<std::uint8_t>(six.value.exponent + 63 + kBias);
  for (int i = 1; i <= 5; ++i) r.bytes[i] = static_cast<std::uint8_t>(top >> (8 * (i - 1)));
  r.bytes[5] = static_cast<std::uint8_t>((r.bytes[5] & 0x7F) | (six.negative ? 0x80 : 0));
  return r;
}

std::optional<Six> NarrowModel(Exact v, bool negative) {
  int exponent = v.exponent + 63 + kBias;
  if (exponent <= 0) return kZero;  // below 2^-128, whatever the rounding would give
  std::uint64_t top = v.significand >> 24;
  if ((v.significand >> 23) & 1) ++top;
  if (top >> 40) {
    top >>= 1;
    ++exponent;
  }
  if (exponent > 255) return std::nullopt;
  return Six{false, negative, {top << 24, exponent - kBias - 63}};
}

// ---------------------------------------------------------------------------
// The scan.

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The form of a number: blanks, a sign, digits with at most one point, and
// an exponent of decimal or "$" hexadecimal digits with a sign of its own.
struct Form {
  bool negative = false;
  std::string digits;  // of the mantissa, without the point
  int fraction_digits = 0;
  int exponent = 0;
};

std::optional<Form> ReadForm(std::string_view text) {
  Form form;
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  while (at(i) == ' ') ++i;
  if (at(i) == '+' || at(i) == '-') form.negative = text[i++] == '-';
  const std::size_t mantissa = i;
  while (IsDigit(at(i))) form.digits += text[i++];
  if (at(i) == '.') {
    ++i;
    for (; IsDigit(at(i)); ++i, ++form.fraction_digits) form.digits += text[i];
  }
  if (i == mantissa) return std::nullopt;  // neither a digit nor a point
  if (at(i) == 'E' || at(i) == 'e') {
    ++i;
    bool negative = false;
    if (at(i) == '+' || at(i) == '-') negative = text[i++] == '-';
    std::int64_t exponent = 0;
    if (at(i) == '$') {
      ++i;
      if (HexDigit(at(i)) < 0) return std::nullopt;
      std::uint64_t pattern = 0;
      for (; HexDigit(at(i)) >= 0; ++i) {
        pattern = pattern * 16 + static_cast<std::uint64_t>(HexDigit(text[i]));
        if (pattern > 0xFFFFFFFF) return std::nullopt;  // more than 32 bits
      }
      exponent = static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));  // two's complement
    } else {
      if (!IsDigit(at(i))) return std::nullopt;
      for (; IsDigit(at(i)); ++i) {
        exponent = exponent * 10 + (text[i] - '0');
        if (exponent > INT32_MAX) return std::nullopt;
      }
    }
    if (negative) exponent = -exponent;
    if (exponent < -4998 || exponent > 4998) return std::nullopt;
    form.exponent = static_cast<int>(exponent);
  }
  if (i != text.size()) return std::nullopt;
  return form;
}

}  // namespace

std::optional<Six> ScanModel(std::string_view text) {
  const std::optional<Form> form = ReadForm(text.substr(0, calc::kMaxTextLength));
  if (!form) return kZero;
  // v = v * 10 + digit, two rounded operations each; nothing while v is 0.
  std::optional<Exact> v;
  for (const char c : form->digits) {
    const int digit = c - '0';
    if (v) v = Multiply(*v, FromWide(10, 0));
    if (digit != 0)
      v = v ? Add(*v, FromWide(static_cast<unsigned>(digit), 0)) : FromWide(static_cast<unsigned>(digit), 0);
    if (v && BeyondExtendedRange(*v)) return kZero;
  }
  if (!v) return kZero;
  const Exact value = Scale(*v, form->exponent - form->fraction_digits);
  if (BeyondExtendedRange(value)) return kZero;
  return NarrowModel(value, form->negative);
}

// ---------------------------------------------------------------------------
// The formula.

namespace {

constexpr Exact kAreaFactor = {0xC8F5C28F5C28F5C3, -1 - 63};  // nearest to 0.785
constexpr Exact kTurns = {0xCE703AFB7F000000, -7 - 63};       // 0.0126 as six bytes
constexpr Exact kOne = {std::uint64_t{1} << 63, -63};

}  // namespace

std::optional<Six> AreaModel(const Six& D) {
  if (D.zero) return kZero;
  return NarrowModel(Multiply(Multiply(D.value, D.value), kAreaFactor), false);
}

std::optional<Six> InductanceModel(const Six& N, const Six& D, const Six& B) {
  if (D.zero) return kZero;  // A and the quotient are 0, X is 1: L is 0
  const std::optional<Six> area = AreaModel(D);
  if (!area) return std::nullopt;
  const Exact ratio = Divide(Multiply(D.value, D.value), Multiply(B.value, B.value));
  const std::optional<Six> root = NarrowModel(SquareRoot(Add(ratio, kOne)), false);
  if (!root) return std::nullopt;
  if (N.zero || area->zero) return kZero;
  const Exact numerator = Multiply(area->value, Multiply(Multiply(N.value, N.value), kTurns));
  const Exact denominator = Multiply(root->value, B.value);
  return NarrowModel(Divide(numerator, denominator), B.negative);
}

// ---------------------------------------------------------------------------
// The result text.

std::string DigitsModel(const Six& value, int& e10) {
  e10 = 0;
  if (value.zero) return "";
  // An estimate of the exponent from the binary one, a scaling by a power of
  // ten, a rounding to an integer, and one division by ten when the estimate
  // was one too low.
  const int binary_exponent = value.value.exponent + 63;
  e10 = (binary_exponent * 19728) >> 16;
  std::uint64_t integer = RoundToInteger(Scale(value.value, 17 - e10));
  if (integer >= 1000000000000000000) {
    integer = RoundToInteger(Divide(FromWide(integer, 0), FromWide(10, 0)));
    ++e10;
  }
  const std::string digits = std::to_string(integer);
  return std::string(18 - digits.size(), '0') + digits;
}

std::string TextOfDigits(bool negative, std::string digits, int e10, int width, int decimals) {
  std::string text;
  if (e10 >= 36) {
    const std::string exponent = std::to_string(e10);
    text += negative ? '-' : ' ';
    text.append(digits, 0, 1).append(".").append(digits, 1).append("E+");
    text.append(4 - exponent.size(), '0').append(exponent);
  } else {
    const int keep = decimals + e10 + 1;
    if (keep < 0) {
      digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
      const bool up = digits[keep] >= '5';
      digits.resize(keep);
      if (up) {  // add one to the kept digits as a decimal number
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i < 0) {
          digits.assign(1, '1');
          ++e10;
        } else {
          ++digits[i];
        }
      }
    }
    const auto digit = [&](int i) { return i < static_cast<int>(digits.size()) ? digits[i] : '0'; };
    if (negative) text += '-';
    int next = 0;
    if (e10 < 0) {
      text += '0';
    } else {
      for (; next <= e10; ++next) text += digit(next);
    }
    if (decimals > 0) {
      text += '.';
      const int zeros = e10 < 0 ? std::min(-e10 - 1, decimals) : 0;
      text += std::string(zeros, '0');
      for (int i = zeros; i < decimals; ++i) text += digit(next++);
    }
  }
  // Blanks on the left up to the width, then the first kMaxTextLength
  // characters (so never more blanks than those).
  const int size = static_cast<int>(text.size());
  if (width > size) text.insert(0, static_cast<std::size_t>(std::min(width - size, calc::kMaxTextLength)), ' ');
  return text.substr(0, calc::kMaxTextLength);
}

std::string TextModel(const Six& value, int width, int decimals) {
  int e10;
  std::string digits = DigitsModel(value, e10);
  return TextOfDigits(value.negative, std::move(digits), e10, width, decimals);
}

// ---------------------------------------------------------------------------
// The routines of the click.

calc::Real48 TextToReal(std::string_view text) {
  const std::optional<Six> value = ScanModel(text);
  if (!value) throw calc::EOverflow();
  return BytesOf(*value);
}

calc::Real48 CalculateInductance(calc::Real48 N, calc::Real48 D, calc::Real48 B) {
  const Six n = SixOf(N), d = SixOf(D), b = SixOf(B);
  if (b.zero) {
    // The area term is stored before the quotient D^2 / B^2 is taken.
    if (!AreaModel(d)) throw calc::EOverflow();
    if (d.zero) throw calc::EInvalidOp();  // 0 / 0
    throw calc::EZeroDivide();
  }
  const std::optional<Six> L = InductanceModel(n, d, b);
  if (!L) throw calc::EOverflow();
  return BytesOf(*L);
}

std::string RealToText(calc::Real48 value, int width, int decimals) {
  return TextModel(SixOf(value), width, std::clamp(decimals, 0, calc::kMaxDecimals));
}

}  // namespace reference::model
