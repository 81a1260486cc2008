// SPDX-License-Identifier: MIT
#include "calc/powers_of_ten.h"

#include <cstdlib>

namespace calc {
namespace {

constexpr int kSmallPowerSpan = 8;  // the exponent step of kBinaryPowerBits[0]
constexpr int kLargestPowerExponent = 4096;

constexpr std::array<Extended, kSmallPowerSpan> kSmallPowers = [] {
  std::array<Extended, kSmallPowerSpan> powers{};
  std::uint64_t power = 1;
  for (Extended& p : powers) {
    p = ExactInteger(power);
    power *= 10;
  }
  return powers;
}();

}  // namespace

Extended general::ScaleByPowerOfTen(soft::Flags& flags, Extended value, int scale) {
  const Extended largest = kBinaryPowerBits.back();
  // One step by 10^4096 leaves at most 4096 of a scale within 8192, so bits stays at or below 512
  // and j at or below 9.
  if (scale > kLargestPowerExponent) {
    value = soft::Multiply(value, largest, flags);
    scale -= kLargestPowerExponent;
  } else if (scale < -kLargestPowerExponent) {
    value = soft::Divide(value, largest, flags);
    scale += kLargestPowerExponent;
  }
  const int magnitude = std::abs(scale);
  // The remainder picks 10^0 to 10^7 and the quotient's binary digits pick the larger factors: 25
  // gives 10^1, then 3 = 0b11 brings in 10^8 and 10^16.
  Extended power = kSmallPowers[magnitude % kSmallPowerSpan];
  int bits = magnitude / kSmallPowerSpan;
  for (int j = 0; bits != 0; ++j, bits >>= 1) {
    if (bits & 1) power = soft::Multiply(power, kBinaryPowerBits[j], flags);
  }
  // Negative powers of ten have no exact binary form, so a negative scale divides.
  return scale >= 0 ? soft::Multiply(value, power, flags) : soft::Divide(value, power, flags);
}

}  // namespace calc
