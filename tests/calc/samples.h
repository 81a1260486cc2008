// SPDX-License-Identifier: MIT
// Seeded samples of six-byte reals for property tests: every exponent 1 to
// 255, with fractions zero, one, all ones, alternating bits and random ones,
// and both signs.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "calc/real48.h"

namespace calc {

inline std::vector<Real48> SampleReal48s(std::uint64_t seed, int random_fractions) {
  std::mt19937_64 random(seed);
  const std::uint64_t mask = (std::uint64_t{1} << 39) - 1;
  std::vector<Real48> samples;
  for (int exponent = 1; exponent <= 255; ++exponent) {
    std::vector<std::uint64_t> fractions = {0, 1, mask, 0x5555555555 & mask, 0x2AAAAAAAAA & mask};
    for (int i = 0; i < random_fractions; ++i) fractions.push_back(random() & mask);
    for (std::uint64_t fraction : fractions) {
      for (std::uint64_t sign : {0, 1}) {
        const std::uint64_t bits = (sign << 47) | (fraction << 8) | static_cast<std::uint64_t>(exponent);
        Real48 value;
        for (int b = 0; b < 6; ++b) value.bytes[b] = static_cast<std::uint8_t>(bits >> (8 * b));
        samples.push_back(value);
      }
    }
  }
  return samples;
}

}  // namespace calc
