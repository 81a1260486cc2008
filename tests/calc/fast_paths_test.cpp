// SPDX-License-Identifier: MIT
// Each shortcut of the arithmetic against the general path it stands in for,
// at the edges of its condition: the same bits and the same flags. The inline
// operations take normal operands to the cores that the general paths share,
// and leave the rest to them; the scan gathers digits in an integer while it
// is below 2^64; the scaling reads exact powers up to 10^27; the formula
// narrows and widens a term in one step; the formula takes inputs whose terms
// stay normal straight to the cores.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "calc/fp_error.h"
#include "calc/inductance.h"
#include "calc/inductance_formula.h"
#include "calc/powers_of_ten.h"
#include "calc/real48.h"
#include "calc/real48_format.h"
#include "calc/soft_extended.h"
#include "calc/text_to_real.h"
#include "hex.h"
#include "operands.h"

namespace calc {
namespace {

using reference::SixBytes;

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

template <class Operation>
Outcome Evaluate(Operation operation) {
  soft::Flags flags;
  const Extended value = operation(flags);
  return {value, flags.raised};
}

// Significands where rounding turns: the integer bit alone, all ones (a
// carry into the next binade), and their neighbours.
constexpr std::uint64_t kSignificands[] = {kExtendedIntegerBit, kExtendedIntegerBit | 1, kAllOnes,
                                           kAllOnes - 1,        0xC000000000000000,      0xB504F333F9DE6484,
                                           0xFFFFFFFF00000000};

// Normals at both ends of the range and around 1, where the inline paths
// hand over to the general ones, with denormals, zeros, infinities and a NaN
// beside them.
std::vector<Extended> EdgeOperands() {
  std::vector<Extended> operands;
  for (const int exponent :
       {1, 2, 3, 63, 64, 65, kExtendedBias - 1, kExtendedBias, kExtendedBias + 1, 0x7FFB, 0x7FFC, 0x7FFD, 0x7FFE}) {
    for (const std::uint64_t significand : kSignificands) {
      operands.push_back(MakeExtended(false, exponent, significand));
      operands.push_back(MakeExtended(true, exponent, significand));
    }
  }
  for (const std::uint64_t denormal : {std::uint64_t{1}, kExtendedIntegerBit - 1, std::uint64_t{0x4000000000000000}})
    operands.push_back(MakeExtended(false, 0, denormal));
  operands.push_back(MakeExtended(false, 0, 0));
  operands.push_back(MakeExtended(true, 0, 0));
  operands.push_back(MakeExtended(false, kExtendedMaxExponent, kExtendedIntegerBit));
  operands.push_back(MakeExtended(true, kExtendedMaxExponent, kExtendedIntegerBit | kExtendedQuietBit));
  return operands;
}

// Operands whose sum, product or quotient lands on each exponent near the
// ends of the range: b chosen for a from the edge operands.
std::vector<Extended> Partners(Extended a) {
  std::vector<Extended> partners;
  for (const int target : {-1, 0, 1, 2, 3, 0x7FFC, 0x7FFD, 0x7FFE, 0x7FFF, 0x8000}) {
    const int product = target - ExponentOf(a) + kExtendedBias;
    const int quotient = ExponentOf(a) - target + kExtendedBias;
    for (const int exponent : {product - 1, product, product + 1, quotient - 1, quotient, quotient + 1}) {
      if (exponent < 1 || exponent > 0x7FFE) continue;
      for (const std::uint64_t significand : kSignificands)
        partners.push_back(MakeExtended(false, exponent, significand));
    }
  }
  return partners;
}

TEST(FastPaths, InlineOperationsGiveWhatTheGeneralPathsGive) {
  const std::vector<Extended> operands = EdgeOperands();
  int failures = 0;
  const auto check = [&](const char* name, Extended a, Extended b, const Outcome& fast, const Outcome& general) {
    if (fast == general) return;
    ADD_FAILURE() << name << " " << Text(a) << ", " << Text(b) << ": " << Text(fast) << " instead of " << Text(general);
    ++failures;
  };
  const auto compare = [&](Extended a, Extended b) {
    check("add", a, b, Evaluate([&](soft::Flags& f) { return soft::Add(a, b, f); }),
          Evaluate([&](soft::Flags& f) { return soft::general::Add(a, b, f); }));
    check("multiply", a, b, Evaluate([&](soft::Flags& f) { return soft::Multiply(a, b, f); }),
          Evaluate([&](soft::Flags& f) { return soft::general::Multiply(a, b, f); }));
    check("divide", a, b, Evaluate([&](soft::Flags& f) { return soft::Divide(a, b, f); }),
          Evaluate([&](soft::Flags& f) { return soft::general::Divide(a, b, f); }));
    check("less or equal", a, b,
          Evaluate([&](soft::Flags& f) { return MakeExtended(false, 0, soft::LessOrEqual(a, b, f)); }),
          Evaluate([&](soft::Flags& f) { return MakeExtended(false, 0, soft::general::LessOrEqual(a, b, f)); }));
  };
  for (const Extended a : operands) {
    check("sqrt", a, a, Evaluate([&](soft::Flags& f) { return soft::SquareRoot(a, f); }),
          Evaluate([&](soft::Flags& f) { return soft::general::SquareRoot(a, f); }));
    check("round", a, a, Evaluate([&](soft::Flags& f) { return soft::RoundToInteger(a, f); }),
          Evaluate([&](soft::Flags& f) { return soft::general::RoundToInteger(a, f); }));
    for (const Extended b : operands) compare(a, b);
    for (const Extended b : Partners(a)) {
      compare(a, b);
      compare(b, a);
      compare(a, Negated(b));
    }
    if (failures > 20) FAIL() << "stopped after 20 differences";
  }
}

// Rounding to an integer turns at 2^-1 (below, everything goes to 0 or 1)
// and at 2^63 (above, every value is an integer); ties on either side.
TEST(FastPaths, RoundToIntegerAtItsBorders) {
  for (int unbiased = -2; unbiased <= 65; ++unbiased) {
    // The bits worth 1/2 and 1, where they lie within the significand.
    const int half = 62 - unbiased;
    const std::uint64_t half_bit = half >= 0 && half < 64 ? std::uint64_t{1} << half : 0;
    const std::uint64_t unit_bit = half + 1 >= 0 && half + 1 < 64 ? std::uint64_t{1} << (half + 1) : 0;
    for (const std::uint64_t significand :
         {kExtendedIntegerBit, kExtendedIntegerBit | 1, kAllOnes, kExtendedIntegerBit | half_bit,
          kExtendedIntegerBit | unit_bit | half_bit, (kExtendedIntegerBit | half_bit) - 1}) {
      for (const bool negative : {false, true}) {
        const Extended a = MakeExtended(negative, kExtendedBias + unbiased, significand);
        const Outcome fast = Evaluate([&](soft::Flags& f) { return soft::RoundToInteger(a, f); });
        const Outcome general = Evaluate([&](soft::Flags& f) { return soft::general::RoundToInteger(a, f); });
        EXPECT_EQ(fast, general) << Text(a) << ": " << Text(fast) << " instead of " << Text(general);
      }
    }
  }
}

// The scan's steps done one by one in the extended format, as the general
// path does them: v * 10 + digit for every digit, then the scaling.
Real48 ScanDigitByDigit(const std::string& digits, int scale) {
  soft::Flags flags;
  Extended value = ExactInteger(0);
  for (const char c : digits) {
    value = soft::general::Multiply(value, ExactInteger(10), flags);
    value = soft::general::Add(value, ExactInteger(static_cast<std::uint64_t>(c - '0')), flags);
  }
  value = general::ScaleByPowerOfTen(flags, value, scale);
  EXPECT_FALSE(flags.raised & (kOverflowFlag | kInvalidFlag)) << digits;
  return Narrow(value);
}

// Digits gather in an integer up to 2^64 - 1 = 18446744073709551615; the
// extended steps take over at the digit that would pass it.
TEST(FastPaths, ScanGathersDigitsWhileTheyAreExact) {
  const std::vector<std::string> integers = {
      "9999999999999999999",   "10000000000000000000",          "18446744073709551609", "18446744073709551615",
      "18446744073709551616",  "18446744073709551619",          "18446744073709551620", "99999999999999999999",
      "184467440737095516150", "184467440737095516159",         "1844674407370955161",  "1844674407370955162",
      "36893488147419103231",  "123456789012345678901234567890"};
  for (const std::string& digits : integers) {
    for (std::size_t point = 0; point <= digits.size(); point += 5) {
      for (const int exponent : {0, -20, -35}) {
        const std::string text =
            "00" + digits.substr(0, point) + "." + digits.substr(point) + "e" + std::to_string(exponent);
        const int scale = exponent - static_cast<int>(digits.size() - point);
        EXPECT_EQ(TextToReal(text), ScanDigitByDigit("00" + digits, scale)) << text;
      }
    }
  }
}

// Scaling by 10^k for k up to 27 reads the power; from 28 on it builds it.
TEST(FastPaths, ExactPowersScaleAsTheBuiltOnes) {
  const std::vector<Extended> values = {ExactInteger(1),
                                        ExactInteger(3),
                                        MakeExtended(false, kExtendedBias - 4, 0xCCCCCCCCCCCCCCCD),
                                        MakeExtended(false, kExtendedBias + 20, kAllOnes),
                                        MakeExtended(false, 0x7FFE, kAllOnes),
                                        MakeExtended(false, 1, kExtendedIntegerBit),
                                        MakeExtended(false, 0, 1),
                                        ExactInteger(0)};
  for (int scale = -40; scale <= 40; ++scale) {
    for (const Extended value : values) {
      const Outcome fast = Evaluate([&](soft::Flags& f) { return ScaleByPowerOfTen(f, value, scale); });
      const Outcome general = Evaluate([&](soft::Flags& f) { return general::ScaleByPowerOfTen(f, value, scale); });
      EXPECT_EQ(fast, general) << "10^" << scale << " * " << Text(value) << ": " << Text(fast) << " instead of "
                               << Text(general);
    }
  }
}

std::string NarrowedOutcome(Extended value, bool in_one_step) {
  try {
    return Text(in_one_step ? internal::NarrowAndWiden(value) : Widen(Narrow(value)));
  } catch (const EOverflow&) {
    return "overflow";
  }
}

// Narrow then Widen in one step: at the rounding bit, the carry into the
// next binade, both ends of the six-byte range and the special values.
TEST(FastPaths, NarrowAndWidenInOneStep) {
  std::vector<Extended> values;
  for (const int e : {-1, 0, 1, 2, 128, 129, 254, 255, 256}) {
    for (const std::uint64_t significand :
         {kExtendedIntegerBit, kAllOnes, kAllOnes << 23, (kAllOnes << 24) | (std::uint64_t{1} << 23),
          (kAllOnes << 24) - (std::uint64_t{1} << 23), kExtendedIntegerBit | ((std::uint64_t{1} << 23) - 1),
          std::uint64_t{0x7FFFFFFFFFFFFFFF}}) {
      values.push_back(MakeExtended(false, e + kExtendedBias - 129, significand));
      values.push_back(MakeExtended(true, e + kExtendedBias - 129, significand));
    }
  }
  values.push_back(MakeExtended(true, 0, 0));
  values.push_back(MakeExtended(false, 0, 5));
  values.push_back(MakeExtended(false, kExtendedMaxExponent, kExtendedIntegerBit));
  values.push_back(MakeExtended(true, kExtendedMaxExponent, kExtendedIntegerBit | kExtendedQuietBit));
  for (const Extended value : values)
    EXPECT_EQ(NarrowedOutcome(value, true), NarrowedOutcome(value, false)) << Text(value);
}

// The result bytes or the failure's name.
template <class Formula>
std::string InductanceOutcome(Formula formula, Real48 N, Real48 D, Real48 B) {
  try {
    return SixBytes(formula(N, D, B));
  } catch (const EOverflow&) {
    return "overflow";
  } catch (const EZeroDivide&) {
    return "zero divide";
  } catch (const EInvalidOp&) {
    return "invalid";
  }
}

Real48 Real48Of(bool negative, int exponent, std::uint64_t fraction) {
  return internal::PackReal48({negative, exponent, fraction & internal::kReal48FractionMask});
}

// Around the condition (N or B zero or not, D's exponent either side of
// 2^-63, where the area term narrows to zero or not) and at the ends of the
// six-byte range, where the terms overflow: the shortcut against the checked
// operations, result or failure.
TEST(FastPaths, FormulaOnNormalsGivesWhatTheGeneralPathGives) {
  constexpr std::uint64_t kFractions[] = {0, internal::kReal48FractionMask, 0x4CCCCCCCCC, 1};
  std::vector<Real48> values;
  for (const int exponent : {0, 1, 2, 64, 65, 66, 67, 100, 129, 130, 150, 192, 193, 254, 255}) {
    for (const std::uint64_t fraction : kFractions) {
      values.push_back(Real48Of(false, exponent, fraction));
      values.push_back(Real48Of(true, exponent, fraction));
    }
  }
  const auto general = [](Real48 n, Real48 d, Real48 b) { return internal::InductanceInGeneral(n, d, b); };
  const auto fast = [](Real48 n, Real48 d, Real48 b) { return CalculateInductance(n, d, b); };
  int shortcuts = 0;
  for (const Real48 N : values) {
    for (const Real48 D : values) {
      for (const Real48 B : values) {
        shortcuts += internal::FormulaStaysNormal(N, D, B);
        ASSERT_EQ(InductanceOutcome(fast, N, D, B), InductanceOutcome(general, N, D, B))
            << SixBytes(N) << " " << SixBytes(D) << " " << SixBytes(B);
      }
    }
  }
  EXPECT_GT(shortcuts, 0);
  // The smallest D of the shortcut gives an area term; the largest below it
  // none, so it must not take it.
  EXPECT_TRUE(internal::FormulaStaysNormal(Real48Of(false, 129, 0), Real48Of(false, 66, 0), Real48Of(false, 129, 0)));
  EXPECT_FALSE(internal::FormulaStaysNormal(Real48Of(false, 129, 0), Real48Of(false, 65, internal::kReal48FractionMask),
                                            Real48Of(false, 129, 0)));
  std::mt19937_64 random(48);
  for (int i = 0; i < 30000; ++i) {
    const auto any = [&random] { return Real48Of(random() & 1, static_cast<int>(random() % 256), random()); };
    const Real48 N = any(), D = any(), B = any();
    ASSERT_EQ(InductanceOutcome(fast, N, D, B), InductanceOutcome(general, N, D, B))
        << SixBytes(N) << " " << SixBytes(D) << " " << SixBytes(B);
  }
}

}  // namespace
}  // namespace calc
