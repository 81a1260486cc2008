// SPDX-License-Identifier: MIT
// An independent check of the whole click: seeded random N, D and B texts go
// through a model of the scan, the narrow, the formula and the 18-digit
// result text that does every extended operation in exact integer arithmetic
// (round to nearest even, 64-bit significand, an exact integer square root),
// with powers of ten that it derives itself from exact powers of five. The
// model shares no code with the library; only the sequence of operations is
// the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "calc/fp_error.h"
#include "calc/inductance.h"
#include "calc/powers_of_ten.h"
#include "calc/real_to_text.h"
#include "calc/text_to_real.h"
#include "hex.h"
#include "text_model.h"

namespace calc {
namespace {

__extension__ typedef unsigned __int128 u128;

// A positive value significand * 2^exponent, significand normalised to bit 63.
struct Exact {
  std::uint64_t significand;
  int exponent;
};

// Rounds significand * 2^exponent + a fraction to 64 bits, nearest even. The
// fraction is given as its half bit and a sticky bit for the rest.
Exact Round(std::uint64_t significand, int exponent, bool half, bool sticky) {
  if (half && (sticky || (significand & 1))) {
    if (++significand == 0) return {std::uint64_t{1} << 63, exponent + 65};
  }
  return {significand, exponent};
}

// Normalises a 128-bit integer times 2^exponent to 64 bits.
Exact FromWide(u128 value, int exponent) {
  int top = 127;
  while (!(value >> top)) --top;
  if (top <= 63) return {static_cast<std::uint64_t>(value << (63 - top)), exponent - (63 - top)};
  const int drop = top - 63;
  const auto kept = static_cast<std::uint64_t>(value >> drop);
  const u128 rest = value & ((u128{1} << drop) - 1);
  const u128 half = u128{1} << (drop - 1);
  return Round(kept, exponent + drop, rest >= half, (rest & (half - 1)) != 0);
}

Exact Multiply(Exact a, Exact b) { return FromWide(u128{a.significand} * b.significand, a.exponent + b.exponent); }

Exact Divide(Exact a, Exact b) {
  const u128 numerator = u128{a.significand} << 64;
  u128 quotient = numerator / b.significand;
  u128 remainder = numerator % b.significand;
  int exponent = a.exponent - b.exponent - 64;
  if (quotient >> 64) {  // 65 bits: the last one is the half bit
    const bool half = quotient & 1;
    return Round(static_cast<std::uint64_t>(quotient >> 1), exponent + 1, half, remainder != 0);
  }
  // 64 bits: the half bit and the rest come from the remainder.
  const bool half = 2 * remainder >= b.significand;
  const bool sticky = half ? 2 * remainder != b.significand : remainder != 0;
  return Round(static_cast<std::uint64_t>(quotient), exponent, half, sticky);
}

// The extended value nearest to 10^n, from 5^n as a little-endian big integer.
Exact NearestPowerOfTen(int n) {
  std::vector<std::uint32_t> big = {1};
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

Exact OfExtended(Extended value) { return {value.significand, ExponentOf(value) - kExtendedBias - 63}; }

TEST(ExactModel, PowerTableHoldsTheNearestValues) {
  for (int j = 0; j < 10; ++j) {
    SCOPED_TRACE("10^" + std::to_string(8 << j));
    const Exact expected = NearestPowerOfTen(8 << j);
    const Exact got = OfExtended(kBinaryPowerBits[j]);
    EXPECT_EQ(got.significand, expected.significand);
    EXPECT_EQ(got.exponent, expected.exponent);
  }
}

// A six-byte value of the model: zero, or a sign and the top 40 bits.
struct Six {
  bool zero;
  bool negative;
  Exact value;
};

// The narrow: the top 40 bits, plus one when the next bit is set; a carry out
// of the 40 bits moves one binade up. Returns nothing on overflow.
std::optional<Six> NarrowModel(Exact v, bool negative) {
  int exponent = v.exponent + 63 + 129;
  std::uint64_t top = v.significand >> 24;
  if ((v.significand >> 23) & 1) ++top;
  if (top >> 40) {
    top >>= 1;
    ++exponent;
  }
  if (exponent <= 0) return Six{true, false, {0, 0}};
  if (exponent > 255) return std::nullopt;
  return Six{false, negative, {top << 24, exponent - 129 - 63}};
}

std::string HexModel(const std::optional<Six>& six) {
  if (!six) return "overflow";
  if (six->zero) return "00 00 00 00 00 00";
  Real48 r{};
  const std::uint64_t top = six->value.significand >> 24;
  r.bytes[0] = static_cast<std::uint8_t>(six->value.exponent + 63 + 129);
  for (int i = 1; i <= 5; ++i) r.bytes[i] = static_cast<std::uint8_t>(top >> (8 * (i - 1)));
  r.bytes[5] = static_cast<std::uint8_t>((r.bytes[5] & 0x7F) | (six->negative ? 0x80 : 0));
  return Hex(r);
}

// The model's own narrow on the format's edge cases, the carry among them.
TEST(ExactModel, NarrowModelRoundsAndCarries) {
  const std::uint64_t top = std::uint64_t{1} << 63;
  EXPECT_EQ(HexModel(NarrowModel({top, -63}, false)), "81 00 00 00 00 00");
  EXPECT_EQ(HexModel(NarrowModel({top | (1 << 23), -63}, true)), "81 01 00 00 00 80");
  EXPECT_EQ(HexModel(NarrowModel({0xFFFFFFFFFF800000, -63}, false)), "82 00 00 00 00 00");  // 2 - 2^-40
  EXPECT_EQ(HexModel(NarrowModel({0xFFFFFFFFFF800000, 126 - 63}, false)), "overflow");
  EXPECT_EQ(HexModel(NarrowModel({top, -128 - 63}, false)), "01 00 00 00 00 00");
  EXPECT_EQ(HexModel(NarrowModel({top, -129 - 63}, false)), "00 00 00 00 00 00");
}

// Adds two positive values: exactly in 128 bits while b overlaps a's
// significand, with b's lost bits jammed into bit 0 when it lies further down.
Exact Add(Exact a, Exact b) {
  if (a.exponent < b.exponent) std::swap(a, b);
  const int shift = a.exponent - b.exponent;
  if (shift > 126) return a;  // b is below a quarter of a's last bit
  u128 smaller = u128{b.significand} << 63;
  if (shift > 0) {
    const bool lost = (smaller & ((u128{1} << shift) - 1)) != 0;
    smaller = (smaller >> shift) | lost;
  }
  return FromWide((u128{a.significand} << 63) + smaller, a.exponent - 63);
}

// The exact integer square root of a 128-bit integer, by Newton's method.
u128 IntegerRoot(u128 n) {
  u128 x = u128{1} << 64;
  while (true) {
    const u128 y = (x + n / x) / 2;
    if (y >= x) break;
    x = y;
  }
  while (x * x > n) --x;
  while ((x + 1) * (x + 1) <= n) ++x;
  return x;
}

Exact SquareRoot(Exact a) {
  // Make the exponent even and the radicand 127 or 128 bits long.
  u128 radicand = u128{a.significand} << 64;
  int exponent = a.exponent - 64;
  if (exponent & 1) {
    radicand >>= 1;
    ++exponent;
  }
  const u128 root = IntegerRoot(radicand);
  const u128 remainder = radicand - root * root;
  // The root has 64 bits; the next bit and the rest come from the remainder.
  const bool above_half = remainder > root;  // (root + 1/2)^2 < radicand
  return Round(static_cast<std::uint64_t>(root), exponent / 2, above_half, remainder != 0 && above_half);
}

// Rounds to an integer, nearest even; the value lies below 2^64.
std::uint64_t RoundToInteger(Exact a) {
  if (a.exponent >= 0) return a.significand << a.exponent;
  if (a.exponent < -64) return 0;
  const int drop = -a.exponent;
  const u128 wide = u128{a.significand};
  const u128 integer = wide >> drop;
  const u128 rest = wide - (integer << drop);
  const u128 half = u128{1} << (drop - 1);
  return static_cast<std::uint64_t>(integer + (rest > half || (rest == half && (integer & 1))));
}

// The model's powers: 10^0 to 10^7 exact, times the nearest 10^(8 * 2^j).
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

Exact Scale(Exact value, int scale) {
  const Exact power = PowerOfTen(std::abs(scale));
  return scale >= 0 ? Multiply(value, power) : Divide(value, power);
}

// A random number text with up to 19 digits (so that its digits are exact in
// the model), a point anywhere and a decimal exponent in the given range,
// with the model's six bytes for it (nothing on overflow).
struct NumberText {
  std::string text;
  std::optional<Six> value;
};

NumberText RandomNumber(std::mt19937_64& random, int min_exponent, int max_exponent) {
  for (;;) {
    const int digits = 1 + static_cast<int>(random() % 19);
    std::string mantissa;
    std::uint64_t integer = 0;
    for (int i = 0; i < digits; ++i) {
      const int digit = static_cast<int>(random() % 10);
      mantissa += static_cast<char>('0' + digit);
      integer = integer * 10 + digit;
    }
    if (integer == 0) continue;
    const int point = static_cast<int>(random() % (digits + 1));
    const int exponent = min_exponent + static_cast<int>(random() % (max_exponent - min_exponent + 1));
    const bool negative = random() & 1;
    std::string text = negative ? "-" : "";
    text.append(mantissa, 0, point).append(".").append(mantissa, point).append("e").append(std::to_string(exponent));
    return {text, NarrowModel(Scale(FromWide(integer, 0), exponent - (digits - point)), negative)};
  }
}

TEST(ExactModel, ScanMatchesOnRandomNumbers) {
  std::mt19937_64 random(20261222);
  for (int round = 0; round < 20000; ++round) {
    const NumberText number = RandomNumber(random, -60, 60);
    std::string got;
    try {
      got = Hex(TextToReal(number.text));
    } catch (const std::exception&) {
      got = "overflow";
    }
    ASSERT_EQ(got, HexModel(number.value)) << "text \"" << number.text << "\"";
  }
}

// The formula, step by step as the library takes it. Nothing on overflow.
std::optional<Six> InductanceModel(const Six& N, const Six& D, const Six& B) {
  const Exact area_factor = {0xC8F5C28F5C28F5C3, -1 - 63};
  const Exact turns = {0xCE703AFB7F000000, -7 - 63};  // 0.0126 as six bytes
  const Exact one = {std::uint64_t{1} << 63, -63};
  if (D.zero) {  // A and the quotient are 0, X is 1: L is 0
    return Six{true, false, {0, 0}};
  }
  const std::optional<Six> area = NarrowModel(Multiply(Multiply(D.value, D.value), area_factor), false);
  if (!area) return std::nullopt;
  const Exact ratio = Divide(Multiply(D.value, D.value), Multiply(B.value, B.value));
  const std::optional<Six> root = NarrowModel(SquareRoot(Add(ratio, one)), false);
  if (!root) return std::nullopt;
  if (N.zero || area->zero) return Six{true, false, {0, 0}};
  const Exact numerator = Multiply(area->value, Multiply(Multiply(N.value, N.value), turns));
  const Exact denominator = Multiply(root->value, B.value);
  return NarrowModel(Divide(numerator, denominator), B.negative);
}

// The 18 leading digits of a six-byte value and the decimal exponent of the
// first, as the text takes them: an estimate of the exponent from the binary
// one, a scaling by a power of ten, a rounding to an integer, and one
// division by ten when the estimate was one too low.
std::string DigitsModel(const Six& value, int& e10) {
  e10 = 0;
  if (value.zero) return "";
  const int binary_exponent = value.value.exponent + 63;
  e10 = (binary_exponent * 19728) >> 16;
  std::uint64_t integer = RoundToInteger(Scale(value.value, 17 - e10));
  if (integer >= 1000000000000000000) {
    integer = RoundToInteger(Divide(FromWide(integer, 0), FromWide(10, 0)));
    ++e10;
  }
  std::string digits = std::to_string(integer);
  return std::string(18 - digits.size(), '0') + digits;
}

// The result text from the model's digits (text_model.h).
std::string TextModel(const Six& value, int width, int decimals) {
  int e10;
  std::string digits = DigitsModel(value, e10);
  return TextOfDigits(value.negative, std::move(digits), e10, width, decimals);
}

// Three random texts through the whole click, against the model of every
// step: the six bytes of N, D, B and L and the text of L, with 4 decimals as
// the window shows it and with all 18 digits.
TEST(ExactModel, WholeClickMatchesOnRandomTexts) {
  std::mt19937_64 random(4970);
  int compared = 0;
  for (int round = 0; round < 20000; ++round) {
    const NumberText n = RandomNumber(random, -8, 20);
    const NumberText d = RandomNumber(random, -8, 20);
    const NumberText b = RandomNumber(random, -8, 20);
    if (!n.value || !d.value || !b.value || b.value->zero) continue;  // failures have tests of their own
    SCOPED_TRACE("N \"" + n.text + "\", D \"" + d.text + "\", B \"" + b.text + "\"");
    const std::optional<Six> L = InductanceModel(*n.value, *d.value, *b.value);
    std::string expected = HexModel(L);
    if (L) expected += " \"" + TextModel(*L, 4, 4) + "\" \"" + TextModel(*L, 0, 18) + "\"";
    std::string got;
    try {
      const Real48 result = CalculateInductance(TextToReal(n.text), TextToReal(d.text), TextToReal(b.text));
      got = Hex(result) + " \"" + RealToText(result, 4, 4) + "\" \"" + RealToText(result, 0, 18) + "\"";
    } catch (const EOverflow&) {
      got = "overflow";
    }
    ASSERT_EQ(got, expected);
    ++compared;
  }
  EXPECT_GT(compared, 15000);
}

}  // namespace
}  // namespace calc
