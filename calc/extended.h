// SPDX-License-Identifier: MIT
// The 80-bit extended format in which all arithmetic runs: a sign, a 15-bit
// exponent with bias 16383 and a 64-bit significand whose bit 63 is the
// explicit integer bit. `Extended` holds its bits; only the helpers in this
// file put them together or take them apart.
//
//   MakeExtended(false, 16383, 0x8000000000000000) -> 1.0
//   MakeExtended(true, 32767, 0xC000000000000000)  -> the default NaN
//   ExtendedOf(1.0L) -> {sign_exponent 0x3FFF, significand 0x8000000000000000}
//
// `Wide` is the type that Widen returns and Narrow takes: long double where
// long double is this very format (x86 with GCC or Clang), and Extended
// everywhere else.
#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && (defined(__x86_64__) || defined(__i386__))
#define ZAVIT_LONG_DOUBLE_IS_X87 1
#else
#define ZAVIT_LONG_DOUBLE_IS_X87 0
#endif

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

#if ZAVIT_LONG_DOUBLE_IS_X87

// A long double's bytes: the ten of the format, then padding.
struct LongDoubleBytes {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  std::uint16_t padding[(sizeof(long double) - 10) / 2];
};
static_assert(sizeof(LongDoubleBytes) == sizeof(long double));

constexpr long double LongDoubleOf(Extended value) {
  return std::bit_cast<long double>(LongDoubleBytes{value.significand, value.sign_exponent, {}});
}

// Reads exactly the stored fields. With a plain memcpy GCC reads the sign
// and exponent with a load that takes in the padding after them, and such a
// load waits until the x87 store has reached memory: a fifth of the formula's
// time went there. So the store is the unit's own, into the fields.
inline Extended ExtendedOf(long double value) {
  LongDoubleBytes stored;
#if defined(__GNUC__) || defined(__clang__)
  asm("fstpt %0" : "=m"(stored) : "t"(value) : "st");
#else
  std::memcpy(&stored, &value, sizeof value);
#endif
  return {stored.significand, stored.sign_exponent};
}

using Wide = long double;

constexpr Wide WideOf(Extended value) { return LongDoubleOf(value); }

#else

using Wide = Extended;

constexpr Wide WideOf(Extended value) { return value; }
constexpr Extended ExtendedOf(Wide value) { return value; }

#endif

}  // namespace calc
