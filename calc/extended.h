// Pack and unpack helpers for the x87 80-bit extended format: a sign, a 15-bit
// exponent with bias 16383 and a 64-bit significand whose bit 63 is the
// explicit integer bit. Nothing else touches the bits of a long double.
#pragma once

#include <cstdint>
#include <cstring>

namespace calc {

inline constexpr int kExtendedBias = 16383;
inline constexpr std::uint16_t kExtendedSignBit = 0x8000;
inline constexpr std::uint16_t kExtendedExponentMask = 0x7FFF;

struct ExtendedParts {
  bool negative;
  int exponent;  // biased, 0 to 32767
  std::uint64_t significand;
};

// Stores the value and reads back exactly its ten bytes. Left to itself the
// compiler reads the sign and exponent with an eight-byte load that takes in
// the padding after them, and such a load waits until the x87 store has
// reached memory: a fifth of the formula's time went there.
inline ExtendedParts UnpackExtended(long double value) {
  unsigned char stored[10];
  std::uint64_t significand;
  std::uint32_t sign_exponent;
  asm("fstpt %0" : "=m"(stored) : "t"(value) : "st");
  asm("movq %1, %0" : "=r"(significand) : "m"(*reinterpret_cast<const std::uint64_t(*)>(stored)));
  asm("movzwl %1, %0" : "=r"(sign_exponent) : "m"(*reinterpret_cast<const std::uint16_t(*)>(stored + 8)));
  return {(sign_exponent & kExtendedSignBit) != 0, static_cast<int>(sign_exponent & kExtendedExponentMask),
          significand};
}

inline long double PackExtended(ExtendedParts parts) {
  unsigned char bytes[sizeof(long double)] = {};
  const auto sign_exponent =
      static_cast<std::uint16_t>((parts.negative ? kExtendedSignBit : 0) | (parts.exponent & kExtendedExponentMask));
  std::memcpy(bytes, &parts.significand, 8);
  std::memcpy(bytes + 8, &sign_exponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// Returns the integer that an integral, non-negative value below 2^64 holds.
// Returns 0 for a value below 1.
inline std::uint64_t IntegerOf(long double integral) {
  const ExtendedParts parts = UnpackExtended(integral);
  const int shift = 63 - (parts.exponent - kExtendedBias);
  if (parts.exponent == 0 || shift > 63) return 0;
  return parts.significand >> shift;
}

}  // namespace calc
