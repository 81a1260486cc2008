// SPDX-License-Identifier: MIT
// What the tests of the extended arithmetic share: an operation's outcome
// (result bits and flags), written as text for failure messages, and seeded
// random operands. The operands are put together from their fields here, not
// by the library, so that the exact reference's tests stay free of its code.
//
//   Text(Extended{0x8000000000000000, 0x3FFF})  -> "3FFF 8000000000000000"
//   Text(Outcome{{0x8000000000000000, 0x3FFF}, kInexactFlag}) -> "3FFF 8000000000000000 flags 20"
#pragma once

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "calc/extended.h"

namespace calc {

// An operation's result and the exception flags it raised.
struct Outcome {
  Extended value;
  std::uint16_t flags = 0;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// The sign and exponent field, then the significand, in hexadecimal.
inline std::string Text(Extended value) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X %016llX", value.sign_exponent,
                static_cast<unsigned long long>(value.significand));
  return text;
}

inline std::string Text(const Outcome& outcome) {
  char flags[16];
  std::snprintf(flags, sizeof flags, " flags %02X", outcome.flags);
  return Text(outcome.value) + flags;
}

// A random word, a quarter of them a run of ones and a quarter ones above a
// run of zeros, where carries and borrows go wrong.
inline std::uint64_t RandomWord(std::mt19937_64& random) {
  constexpr std::uint64_t kOnes = ~std::uint64_t{0};
  switch (random() % 4) {
    case 0:
      return kOnes >> (random() % 64);
    case 1:
      return random() << (random() % 64);
    default:
      return random();
  }
}

// A random significand with its integer bit, a quarter of them with a long
// run of ones at the bottom and a quarter with a long run of zeros above a
// last 1, which stress the rounding.
inline std::uint64_t RandomSignificand(std::mt19937_64& random) {
  constexpr std::uint64_t kOnes = ~std::uint64_t{0};
  std::uint64_t significand = random();
  switch (random() % 4) {
    case 0:
      significand |= kOnes >> (random() % 64);
      break;
    case 1:
      significand &= ~(kOnes >> (random() % 64)) | 1;
      break;
    default:
      break;
  }
  return significand | (std::uint64_t{1} << 63);
}

// Exponents drawn from the whole range, around 1, and at both ends, where
// overflow and gradual underflow happen; denormals of every length; either
// sign. Never an infinity or a NaN.
inline Extended RandomOperand(std::mt19937_64& random) {
  constexpr int kOne = 0x3FFF;  // the exponent field of [1, 2)
  int field;
  switch (random() % 4) {
    case 0:
      field = static_cast<int>(random() % 0x7FFF);
      break;
    case 1:
      field = kOne - 70 + static_cast<int>(random() % 141);
      break;
    case 2:
      field = static_cast<int>(random() % 80);
      break;
    default:
      field = 0x7FFE - static_cast<int>(random() % 80);
      break;
  }
  std::uint64_t significand = RandomSignificand(random);
  if (field == 0) significand >>= 1 + random() % 63;
  const bool negative = random() & 1;
  return {significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | field)};
}

}  // namespace calc
