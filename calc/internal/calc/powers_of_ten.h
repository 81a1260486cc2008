// SPDX-License-Identifier: MIT
// Scaling by a power of ten with a fixed table: the exact integers 10^0 to
// 10^7 and the extended values nearest to 10^8, 10^16, ..., 10^4096. Both the
// scan and the formatting scale this way, so that they agree to the bit.
//
//   ScaleByPowerOfTen(25, -1) -> 25 / 10           (one rounded division)
//   ScaleByPowerOfTen(1, 40)  -> 1 * (1 * 10^8 * 10^32)
//   ScaleByPowerOfTen(1, 4998) -> (1 * 10^4096) * (10^6 * 10^128 * 10^256 * 10^512)
#pragma once

#include <array>

#include "calc/extended.h"
#include "calc/soft_extended.h"

namespace calc {

// kBinaryPowerBits[j] is the extended value nearest to 10^(8 * 2^j).
inline constexpr std::array<Extended, 10> kBinaryPowerBits = {{
    {0xBEBC200000000000, 0x4019},
    {0x8E1BC9BF04000000, 0x4034},
    {0x9DC5ADA82B70B59E, 0x4069},
    {0xC2781F49FFCFA6D5, 0x40D3},
    {0x93BA47C980E98CE0, 0x41A8},
    {0xAA7EEBFB9DF9DE8E, 0x4351},
    {0xE319A0AEA60E91C7, 0x46A3},
    {0xC976758681750C17, 0x4D48},
    {0x9E8B3B5DC53D5DE5, 0x5A92},
    {0xC46052028A20979B, 0x7525},
}};

namespace general {
// Returns value * 10^scale for scale >= 0 and value / 10^-scale otherwise.
// |scale| must not exceed 8192. An overflow shows in flags.
Extended ScaleByPowerOfTen(soft::Flags& flags, Extended value, int scale);
}  // namespace general

// The powers that the table builds for |scale| up to 27 are exact: 10^27 is
// 5^27 * 2^27 and 5^27 is below 2^64, so every product on the way is exact
// and raises no flag. kExactPowersOfTen[k] is 10^k.
inline constexpr int kLargestExactPowerOfTen = 27;
inline constexpr std::array<Extended, kLargestExactPowerOfTen + 1> kExactPowersOfTen = [] {
  std::array<Extended, kLargestExactPowerOfTen + 1> powers{};
  std::uint64_t power_of_five = 1;
  for (int k = 0; k <= kLargestExactPowerOfTen; ++k, power_of_five *= 5) {
    const Extended odd = ExactInteger(power_of_five);
    powers[static_cast<std::size_t>(k)] = MakeExtended(false, ExponentOf(odd) + k, odd.significand);
  }
  return powers;
}();

// ReciprocalOf the significand of each exact power, so that dividing by one
// takes two products instead of a division.
inline constexpr std::array<std::uint64_t, kLargestExactPowerOfTen + 1> kExactPowerReciprocals = [] {
  std::array<std::uint64_t, kLargestExactPowerOfTen + 1> reciprocals{};
  for (std::size_t k = 0; k < reciprocals.size(); ++k) reciprocals[k] = ReciprocalOf(kExactPowersOfTen[k].significand);
  return reciprocals;
}();

// As general::ScaleByPowerOfTen, with the power read from kExactPowersOfTen
// where it is exact: the same bits and flags, one operation.
inline Extended ScaleByPowerOfTen(soft::Flags& flags, Extended value, int scale) {
  if (scale >= 0 && scale <= kLargestExactPowerOfTen)
    return soft::Multiply(value, kExactPowersOfTen[static_cast<std::size_t>(scale)], flags);
  if (scale < 0 && scale >= -kLargestExactPowerOfTen) {
    const auto k = static_cast<std::size_t>(-scale);
    return soft::DivideByConstant(value, kExactPowersOfTen[k], kExactPowerReciprocals[k], flags);
  }
  return general::ScaleByPowerOfTen(flags, value, scale);
}

}  // namespace calc
