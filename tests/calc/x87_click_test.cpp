// SPDX-License-Identifier: MIT
// The library against the same click on the x87 unit (reference/
// x87_click.h) on seeded random texts: the same six bytes, the same failure
// and the same result text, step by step along the click (click.h).
#include "x87_click.h"

#if ZAVIT_X87_UNIT

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "calc/calc.h"
#include "click.h"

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
  // A character at a time: GCC 12 sees an overlapping copy in the insertion
  // of a C string there (a false -Wrestrict warning, with mingw-w64's -O2).
  if (random() % 2) text.insert(random() % text.size(), 1, '.');
  if (random() % 2) {
    text += 'e';
    text += std::to_string(static_cast<int>(random() % 100) - 50);
  }
  return text;
}

TEST(X87Click, GivesTheLibrarysBitsAndTexts) {
  std::mt19937_64 random(4998);
  for (int round = 0; round < 30000; ++round) {
    const std::string n = RandomText(random), d = RandomText(random), b = RandomText(random);
    SCOPED_TRACE("N \"" + n + "\", D \"" + d + "\", B \"" + b + "\"");
    // The click as the window shows it and with all 18 decimals (click.h),
    // then the texts of N and B themselves.
    for (const auto& [width, decimals] : {std::pair{4, 4}, std::pair{0, 18}})
      ASSERT_EQ(reference::Click(reference::kX87Click, n, d, b, width, decimals),
                reference::Click(reference::kLibrary, n, d, b, width, decimals))
          << decimals;
    const auto texts = [&](const reference::ClickRoutines& routines) {
      return Outcome([&] {
        return routines.real_to_text(routines.text_to_real(n), 0, 18) + " " +
               routines.real_to_text(routines.text_to_real(b), 0, 0);
      });
    };
    ASSERT_EQ(texts(reference::kX87Click), texts(reference::kLibrary));
  }
}

}  // namespace
}  // namespace calc

#endif
