// SPDX-License-Identifier: MIT
// The 80-bit extended format in which all arithmetic runs: a sign, a 15-bit
// exponent with bias 16383 and a 64-bit significand whose bit 63 is the
// explicit integer bit. `Extended` holds its bits; only the helpers in this
// file put them together or take them apart.
//
//   MakeExtended(false, 16383, 0x8000000000000000) -> 1.0
//   MakeExtended(true, 32767, 0xC000000000000000)  -> the default NaN
//   ExactInteger(10) -> {significand 0xA000000000000000, sign_exponent 0x4002}
//
// It is the library's own type, whatever the host's long double is: all of
// the arithmetic on it is done in software, inside the library.
#pragma once

#include <bit>
#include <cstdint>

namespace calc {

inline constexpr int kExtendedBias = 16383;
inline constexpr int kExtendedMaxExponent = 0x7FFF;  // infinities and NaNs
inline constexpr int kExtendedSignificandBits = 64;
inline constexpr std::uint16_t kExtendedSignBit = 0x8000;
inline constexpr std::uint16_t kExtendedExponentMask = 0x7FFF;
inline constexpr std::uint64_t kExtendedIntegerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kExtendedQuietBit = std::uint64_t{1} << 62;

struct Extended {
  std::uint64_t significand;
  std::uint16_t sign_exponent;

  friend constexpr bool operator==(const Extended&, const Extended&) = default;
};

constexpr Extended MakeExtended(bool negative, int exponent, std::uint64_t significand) {
  return {significand, static_cast<std::uint16_t>((negative ? kExtendedSignBit : 0) |
                                                  (static_cast<unsigned>(exponent) & kExtendedExponentMask))};
}
constexpr bool SignOf(Extended value) { return (value.sign_exponent & kExtendedSignBit) != 0; }
constexpr int ExponentOf(Extended value) { return value.sign_exponent & kExtendedExponentMask; }
constexpr Extended Negated(Extended value) {
  return {value.significand, static_cast<std::uint16_t>(value.sign_exponent ^ kExtendedSignBit)};
}
constexpr Extended Magnitude(Extended value) {
  return {value.significand, static_cast<std::uint16_t>(value.sign_exponent & kExtendedExponentMask)};
}

// The integer as an extended value, exactly.
constexpr Extended ExactInteger(std::uint64_t value) {
  if (value == 0) return MakeExtended(false, 0, 0);
  const int shift = std::countl_zero(value);
  return MakeExtended(false, kExtendedBias + 63 - shift, value << shift);
}

// Returns the integer that an integral, non-negative value below 2^64 holds.
// Returns 0 for a value below 1.
constexpr std::uint64_t IntegerOf(Extended integral) {
  const int shift = 63 - (ExponentOf(integral) - kExtendedBias);
  if (ExponentOf(integral) == 0 || shift > 63 || shift < 0) return 0;
  return integral.significand >> shift;
}

}  // namespace calc
