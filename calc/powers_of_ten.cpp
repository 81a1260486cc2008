// SPDX-License-Identifier: MIT
#include "calc/powers_of_ten.h"

#include <cstdlib>

namespace calc {
inline namespace ZAVIT_CALC_IMPLEMENTATION {
namespace {

using Value = Arithmetic::Value;

constexpr int kSmallPowerSpan = 8;  // the exponent step of kBinaryPowers[0]
constexpr int kLargestPowerExponent = 4096;

constexpr std::array<Value, kSmallPowerSpan> kSmallPowers = [] {
  std::array<Value, kSmallPowerSpan> powers{};
  std::uint64_t power = 1;
  for (Value& p : powers) {
    p = Arithmetic::Constant(ExactInteger(power));
    power *= 10;
  }
  return powers;
}();

constexpr std::array<Value, kBinaryPowerBits.size()> kBinaryPowers = [] {
  std::array<Value, kBinaryPowerBits.size()> powers{};
  for (std::size_t j = 0; j < powers.size(); ++j) powers[j] = Arithmetic::Constant(kBinaryPowerBits[j]);
  return powers;
}();

}  // namespace

Value ScaleByPowerOfTen(Arithmetic& arithmetic, Value value, int scale) {
  const Value largest = kBinaryPowers.back();
  if (scale > kLargestPowerExponent) {
    value = arithmetic.Multiply(value, largest);
    scale -= kLargestPowerExponent;
  } else if (scale < -kLargestPowerExponent) {
    value = arithmetic.Divide(value, largest);
    scale += kLargestPowerExponent;
  }
  const int magnitude = std::abs(scale);
  Value power = kSmallPowers[magnitude % kSmallPowerSpan];
  int bits = magnitude / kSmallPowerSpan;
  for (int j = 0; bits != 0; ++j, bits >>= 1) {
    if (bits & 1) power = arithmetic.Multiply(power, kBinaryPowers[j]);
  }
  return scale >= 0 ? arithmetic.Multiply(value, power) : arithmetic.Divide(value, power);
}

}  // namespace ZAVIT_CALC_IMPLEMENTATION
}  // namespace calc
