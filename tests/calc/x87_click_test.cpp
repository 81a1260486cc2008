// SPDX-License-Identifier: MIT
// The library against the same click on the x87 unit (reference/
// x87_click.h) on seeded random texts: the same six bytes, the same failure
// and the same result text, routine by routine.
#include "x87_click.h"

#if ZAVIT_X87_UNIT

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "calc/calc.h"
#include "hex.h"

namespace calc {
namespace {

template <class Call>
std::string Outcome(Call&& call) {
  try {
    return call();
  } catch (const EMathError& failure) {
    return failure.what();
  }
}

// A number as a person might type it, or as no person would.
std::string RandomText(std::mt19937_64& random) {
  static const char kAlphabet[] = "0123456789.-+eE$ ";
  std::string text;
  if (random() % 8 == 0) {
    for (int i = static_cast<int>(random() % 12); i > 0; --i) text += kAlphabet[random() % (sizeof kAlphabet - 1)];
    return text;
  }
  if (random() % 4 == 0) text += '-';
  for (int i = static_cast<int>(random() % 20); i >= 0; --i) text += static_cast<char>('0' + random() % 10);
  if (random() % 2) {
    text.insert(random() % text.size(), ".");
  }
  if (random() % 2) text += "e" + std::to_string(static_cast<int>(random() % 100) - 50);
  return text;
}

TEST(X87Click, GivesTheLibrarysBitsAndTexts) {
  std::mt19937_64 random(4998);
  for (int round = 0; round < 30000; ++round) {
    const std::string n = RandomText(random), d = RandomText(random), b = RandomText(random);
    SCOPED_TRACE("N \"" + n + "\", D \"" + d + "\", B \"" + b + "\"");
    const auto click = [&](auto text_to_real, auto calculate, auto real_to_text) {
      return Outcome([&] {
        const Real48 N = text_to_real(n), D = text_to_real(d), B = text_to_real(b);
        const Real48 L = calculate(N, D, B);
        return SixBytes(N) + " " + SixBytes(D) + " " + SixBytes(B) + " " + SixBytes(L) + " " + real_to_text(L, 4, 4) +
               " " + real_to_text(L, 0, 18) + " " + real_to_text(N, 0, 18) + " " + real_to_text(B, 0, 0);
      });
    };
    ASSERT_EQ(click(x87::TextToReal, x87::CalculateInductance, x87::RealToText),
              click(TextToReal, CalculateInductance, RealToText));
  }
}

}  // namespace
}  // namespace calc

#endif
