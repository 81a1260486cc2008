#include "calc/powers_of_ten.h"

#include <cstdlib>

namespace calc {
namespace {

constexpr std::array<long double, 8> kSmallPowers = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L};
constexpr int kSmallPowerSpan = 8;  // the exponent step of kBinaryPowers[0]
constexpr int kLargestPowerExponent = 4096;

}  // namespace

// Written as bit patterns, so that no compiler's decimal conversion is involved.
const std::array<long double, 10> kBinaryPowers = {
    0xb.ebc200000000000p+23L,   0x8.e1bc9bf04000000p+50L,    0x9.dc5ada82b70b59ep+103L,  0xc.2781f49ffcfa6d5p+209L,
    0x9.3ba47c980e98ce0p+422L,  0xa.a7eebfb9df9de8ep+847L,   0xe.319a0aea60e91c7p+1697L, 0xc.976758681750c17p+3398L,
    0x9.e8b3b5dc53d5de5p+6800L, 0xc.46052028a20979bp+13603L,
};

long double ScaleByPowerOfTen(long double value, int scale) {
  const long double largest = kBinaryPowers.back();
  if (scale > kLargestPowerExponent) {
    value = value * largest;
    scale -= kLargestPowerExponent;
  } else if (scale < -kLargestPowerExponent) {
    value = value / largest;
    scale += kLargestPowerExponent;
  }
  const int magnitude = std::abs(scale);
  long double power = kSmallPowers[magnitude % kSmallPowerSpan];
  int bits = magnitude / kSmallPowerSpan;
  for (int j = 0; bits != 0; ++j, bits >>= 1) {
    if (bits & 1) power = power * kBinaryPowers[j];
  }
  return scale >= 0 ? value * power : value / power;
}

}  // namespace calc
