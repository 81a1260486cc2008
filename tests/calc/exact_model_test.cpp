// An independent check of the scan's value and of the narrow: seeded random
// numbers are scanned by a model that does every extended operation in exact
// integer arithmetic (round to nearest even, 64-bit significand), with powers
// of ten that it derives itself from exact powers of five. The model shares no
// code with the library; only the sequence of operations is the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calc/powers_of_ten.h"
#include "calc/text_to_real.h"
#include "hex.h"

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

// The six bytes of a model value: the top 40 bits, plus one when the next bit
// is set, written out byte by byte.
std::string NarrowModel(Exact v, bool negative) {
  int exponent = v.exponent + 63 + 129;
  std::uint64_t top = (v.significand + (std::uint64_t{1} << 23)) >> 24;
  if (top >> 40) {
    top >>= 1;
    ++exponent;
  }
  if (exponent <= 0) return "00 00 00 00 00 00";
  if (exponent > 255) return "overflow";
  Real48 r{};
  r.bytes[0] = static_cast<std::uint8_t>(exponent);
  for (int i = 1; i <= 5; ++i) r.bytes[i] = static_cast<std::uint8_t>(top >> (8 * (i - 1)));
  r.bytes[5] = static_cast<std::uint8_t>((r.bytes[5] & 0x7F) | (negative ? 0x80 : 0));
  return Hex(r);
}

TEST(ExactModel, ScanMatchesOnRandomNumbers) {
  std::vector<Exact> powers;
  for (int j = 0; j < 10; ++j) powers.push_back(NearestPowerOfTen(8 << j));
  std::mt19937_64 random(20261222);
  for (int round = 0; round < 20000; ++round) {
    // Up to 19 digits, so that the digits themselves are exact in the model.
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
    const int exponent = static_cast<int>(random() % 121) - 60;
    const bool negative = random() & 1;
    std::string text = negative ? "-" : "";
    text.append(mantissa, 0, point).append(".").append(mantissa, point).append("e").append(std::to_string(exponent));

    const int scale = exponent - (digits - point);
    const int magnitude = std::abs(scale);
    std::uint64_t small = 1;
    for (int i = 0; i < magnitude % 8; ++i) small *= 10;
    Exact power = FromWide(small, 0);
    for (int j = 0, bits = magnitude / 8; bits; ++j, bits >>= 1)
      if (bits & 1) power = Multiply(power, powers[j]);
    const Exact value = FromWide(integer, 0);
    const Exact scaled = scale >= 0 ? Multiply(value, power) : Divide(value, power);
    const std::string expected = NarrowModel(scaled, negative);

    std::string got;
    try {
      got = Hex(TextToReal(text));
    } catch (const std::exception&) {
      got = "overflow";
    }
    ASSERT_EQ(got, expected) << "text \"" << text << "\"";
  }
}

}  // namespace
}  // namespace calc
