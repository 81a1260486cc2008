// SPDX-License-Identifier: MIT
// The six-byte real's layout (calc/real48.h) as its parts, and the library's
// own inline Widen, Narrow and NarrowAndWiden on them. The formula does five
// widens and three narrows per call, each a few instructions, which a call
// would outweigh; real48.cpp gives the public Widen and Narrow from these, so
// that both give the same bits.
//
//   UnpackReal48(85 00 00 00 00 1D) -> {false, 133, 0x1D00000000}
//   RoundToReal48(19.625)           -> {false, 133, 0x1D00000000}
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "calc/extended.h"
#include "calc/fp_error.h"
#include "calc/real48.h"

namespace calc::internal {

inline constexpr int kReal48Bias = 129;
inline constexpr int kReal48MaxExponent = 255;
inline constexpr int kReal48FractionBits = 39;
inline constexpr std::uint64_t kReal48FractionMask = (std::uint64_t{1} << kReal48FractionBits) - 1;
// The significand bits that a six-byte real drops from an extended one.
inline constexpr int kReal48DroppedBits = 64 - (kReal48FractionBits + 1);
// Laid out as the low 48 bits of an integer: exponent, fraction, sign.
inline constexpr int kReal48FractionShift = 8;
inline constexpr int kReal48SignBit = 47;

struct Real48Parts {
  bool negative;
  int exponent;  // biased, 0 to 255
  std::uint64_t fraction;
};

// The bytes by position, whatever the host's byte order: byte i is bits
// 8i to 8i+7 of the integer.
constexpr std::uint64_t Real48Bits(Real48 value) {
  const auto byte = [&value](int i) -> std::uint32_t { return value.bytes[static_cast<std::size_t>(i)]; };
  const std::uint32_t low = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
  const std::uint32_t high = byte(4) | byte(5) << 8;
  return low | std::uint64_t{high} << 32;
}

constexpr Real48Parts UnpackReal48(Real48 value) {
  const std::uint64_t bits = Real48Bits(value);
  return {((bits >> kReal48SignBit) & 1) != 0, static_cast<int>(bits & 0xFF),
          (bits >> kReal48FractionShift) & kReal48FractionMask};
}

// The parts as the six bytes, byte i from bits 8i to 8i+7.
inline Real48 PackReal48(Real48Parts parts) {
  const std::uint64_t bits = (std::uint64_t{parts.negative} << kReal48SignBit) |
                             (parts.fraction << kReal48FractionShift) | static_cast<std::uint64_t>(parts.exponent);
  // Eight bytes, of which six are copied: compilers see one word in that and
  // keep it in a register, where six bytes put together one by one go
  // through memory and are read back whole, which stalls.
  std::uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  Real48 value;
  std::memcpy(value.bytes.data(), bytes, value.bytes.size());
  return value;
}

// The parts that Narrow stores, rounded as calc/real48.h says: the top 40
// significand bits, plus 1 when bit 23 below them is set. Throws EOverflow
// beyond the range.
inline Real48Parts RoundToReal48(Extended value) {
  int exponent = ExponentOf(value) - kExtendedBias + kReal48Bias;
  if (exponent <= 0) return {false, 0, 0};
  // The rounding bit added in place, so that it carries into the 40 bits;
  // without a branch on the bits, which no predictor learns.
  const std::uint64_t rounded = value.significand + (std::uint64_t{1} << (kReal48DroppedBits - 1));
  // Carried out of the word (from all ones only): 1.000... one binade up,
  // whose fraction is the 0 left above the rounding bit.
  const bool carried = rounded < value.significand;
  exponent += carried;
  if (exponent > kReal48MaxExponent) throw EOverflow();
  return {SignOf(value), exponent, (rounded >> kReal48DroppedBits) & kReal48FractionMask};
}

// Exact. Exponent 0 gives +0 whatever the other parts hold.
constexpr Extended WidenReal48(Real48Parts parts) {
  if (parts.exponent == 0) return MakeExtended(false, 0, 0);
  const std::uint64_t significand = kExtendedIntegerBit | (parts.fraction << kReal48DroppedBits);
  return MakeExtended(parts.negative, parts.exponent - kReal48Bias + kExtendedBias, significand);
}

// calc::Widen, inline, and constexpr for the constants of the library and of
// the references.
constexpr Extended Widen(Real48 value) { return WidenReal48(UnpackReal48(value)); }

// calc::Narrow, inline.
inline Real48 Narrow(Extended value) { return PackReal48(RoundToReal48(value)); }

// Widen(Narrow(value)), without the six bytes between: the value that a
// term has once it is stored and read again. Throws EOverflow as Narrow does.
inline Extended NarrowAndWiden(Extended value) { return WidenReal48(RoundToReal48(value)); }

}  // namespace calc::internal
