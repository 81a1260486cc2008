// Scaling by a power of ten with a fixed table: the exact integers 10^0 to
// 10^7 and the extended values nearest to 10^8, 10^16, ..., 10^4096. Both the
// scan and the formatting scale this way, so that they agree to the bit.
//
//   ScaleByPowerOfTen(25, -1) -> 25 / 10           (one rounded division)
//   ScaleByPowerOfTen(1, 40)  -> 1 * (1 * 10^8 * 10^32)
//   ScaleByPowerOfTen(1, 4998) -> (1 * 10^4096) * (10^6 * 10^128 * 10^256 * 10^512)
#pragma once

#include <array>

namespace calc {

// kBinaryPowers[j] is the extended value nearest to 10^(8 * 2^j).
extern const std::array<long double, 10> kBinaryPowers;

// Returns value * 10^scale for scale >= 0 and value / 10^-scale otherwise.
// |scale| must not exceed 8192. Runs in the caller's arithmetic environment,
// so an overflow shows in its exception flags.
long double ScaleByPowerOfTen(long double value, int scale);

}  // namespace calc
