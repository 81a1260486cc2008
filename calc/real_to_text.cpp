// SPDX-License-Identifier: MIT
#include "calc/real_to_text.h"

#include <cstdint>

#include "calc/decimal_text.h"
#include "calc/extended.h"
#include "calc/powers_of_ten.h"
#include "calc/real48_format.h"

namespace calc {
namespace {

// Returns the 18 leading digits of a non-negative value; zero for zero.
LeadingDigits ToDigits(Extended magnitude) {
  if (ExponentOf(magnitude) == 0 && magnitude.significand == 0) return {0, 0};
  soft::Flags flags;
  int exponent = EstimateDecimalExponent(ExponentOf(magnitude) - kExtendedBias);
  std::uint64_t integer =
      IntegerOf(soft::RoundToInteger(ScaleByPowerOfTen(flags, magnitude, kSignificantDigits - 1 - exponent), flags));
  // An estimate one too low leaves 19 digits (the value is below 10^19 <
  // 2^64): divided by 10 and rounded to an integer, nearest even. In
  // integers, as the extended quotient and its rounding give it: a tenth of
  // an integer below 2^64 keeps three bits or more below the point, so its
  // rounding at 64 bits neither makes nor breaks a tie. Without a branch,
  // since the estimate is low for some leading digits and not for others.
  const std::uint64_t tenth = integer / 10, last = integer % 10;
  const std::uint64_t rounded = tenth + ((last > 5) | ((last == 5) & (tenth & 1)));
  const bool nineteen_digits = integer >= kDigitLimit;
  integer = nineteen_digits ? rounded : integer;
  exponent += nineteen_digits;
  return {integer, exponent};
}

}  // namespace

std::string RealToText(Real48 value, int width, int decimals) {
  const Extended x = internal::Widen(value);
  return DigitsToText(SignOf(x), ToDigits(Magnitude(x)), width, decimals);
}

}  // namespace calc
