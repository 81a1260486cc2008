// SPDX-License-Identifier: MIT
// The software extended arithmetic against this machine's x87 unit, operation
// by operation: the same result bits and the same exception flags, on edge
// operands and on seeded random ones. Without the unit there is nothing to
// compare with, and the file holds no test.
#include "calc/soft_extended.h"

#include "operands.h"
#include "x87_unit.h"

#if ZAVIT_X87_UNIT

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "calc/powers_of_ten.h"

namespace calc {
namespace {

using reference::x87::ExtendedOf;
using reference::x87::LongDoubleOf;

// kSubtract is a - b as the library computes it, a + (-b); the unit adds
// the negated b too, so that a NaN b keeps its sign on both sides.
enum class Operation { kAdd, kSubtract, kMultiply, kDivide, kSquareRoot, kRoundToInteger, kLessOrEqual };

constexpr const char* kNames[] = {"add", "subtract", "multiply", "divide", "sqrt", "round", "less or equal"};

bool IsComparison(Operation op) { return op == Operation::kLessOrEqual; }

// The unit with a 64-bit significand, nearest, every exception masked, and
// with the first operand in st(0), so that a tie between two NaNs is decided
// the same way each time. Each operation is one instruction in a volatile
// asm, so that it cannot move away from the flag reads around it.
Outcome OnTheUnit(Operation op, Extended a, Extended b) {
  const reference::x87::X87Unit unit;
  const long double x = LongDoubleOf(a), y = LongDoubleOf(op == Operation::kSubtract ? Negated(b) : b);
  long double r = 0;
  bool truth = false;
  switch (op) {
    case Operation::kAdd:
    case Operation::kSubtract:
      asm volatile("fadd %%st(1), %%st" : "=t"(r) : "0"(x), "u"(y));
      break;
    case Operation::kMultiply:
      asm volatile("fmul %%st(1), %%st" : "=t"(r) : "0"(x), "u"(y));
      break;
    case Operation::kDivide:
      asm volatile("fdiv %%st(1), %%st" : "=t"(r) : "0"(x), "u"(y));
      break;
    case Operation::kSquareRoot:
      asm volatile("fsqrt" : "=t"(r) : "0"(x));
      break;
    case Operation::kRoundToInteger:
      asm volatile("frndint" : "=t"(r) : "0"(x));
      break;
    case Operation::kLessOrEqual: {
      // fcomi signals on any NaN; CF is "below", ZF "equal", PF "unordered".
      bool below, equal, unordered;
      asm volatile("fcomi %%st(1), %%st" : "=@ccc"(below), "=@ccz"(equal), "=@ccp"(unordered) : "t"(x), "u"(y));
      truth = !unordered && (below || equal);
      break;
    }
  }
  const std::uint16_t flags = unit.Flags(r);
  return {IsComparison(op) ? MakeExtended(false, 0, truth) : ExtendedOf(r), flags};
}

Outcome InSoftware(Operation op, Extended a, Extended b) {
  soft::Flags flags;
  Extended r{};
  switch (op) {
    case Operation::kAdd:
      r = soft::Add(a, b, flags);
      break;
    case Operation::kSubtract:
      r = soft::Add(a, Negated(b), flags);
      break;
    case Operation::kMultiply:
      r = soft::Multiply(a, b, flags);
      break;
    case Operation::kDivide:
      r = soft::Divide(a, b, flags);
      break;
    case Operation::kSquareRoot:
      r = soft::SquareRoot(a, flags);
      break;
    case Operation::kRoundToInteger:
      r = soft::RoundToInteger(a, flags);
      break;
    case Operation::kLessOrEqual:
      r = MakeExtended(false, 0, soft::LessOrEqual(a, b, flags));
      break;
  }
  return {r, flags.raised};
}

// Compares one operation; returns false (after reporting) on a difference.
bool Agrees(Operation op, Extended a, Extended b) {
  const Outcome unit = OnTheUnit(op, a, b);
  const Outcome soft = InSoftware(op, a, b);
  if (unit == soft) return true;
  ADD_FAILURE() << kNames[static_cast<int>(op)] << "(" << Text(a) << ", " << Text(b) << "): unit " << Text(unit)
                << ", software " << Text(soft);
  return false;
}

constexpr Operation kAllOperations[] = {Operation::kAdd,        Operation::kSubtract,   Operation::kMultiply,
                                        Operation::kDivide,     Operation::kSquareRoot, Operation::kRoundToInteger,
                                        Operation::kLessOrEqual};

std::vector<Extended> EdgeOperands() {
  constexpr std::uint64_t kTop = kExtendedIntegerBit, kOnes = ~std::uint64_t{0};
  std::vector<Extended> magnitudes = {
      MakeExtended(false, 0, 0),          // zero
      MakeExtended(false, 0, 1),          // smallest denormal
      MakeExtended(false, 0, kTop - 1),   // largest denormal
      MakeExtended(false, 0, kTop >> 1),  // 2^-16383
      MakeExtended(false, 1, kTop),       // smallest normal
      MakeExtended(false, 1, kTop + 1),
      MakeExtended(false, 0x7FFE, kOnes),  // largest normal
      MakeExtended(false, 0x7FFE, kTop),
      MakeExtended(false, 0x7FFF, kTop),                // infinity
      MakeExtended(false, 0x7FFF, kTop | (kTop >> 1)),  // quiet NaN
      MakeExtended(false, 0x7FFF, kTop | (kTop >> 1) | 0x123),
      MakeExtended(false, 0x7FFF, kTop | 1),  // signalling NaN
      MakeExtended(false, 0x7FFF, kTop | 0x456),
      MakeExtended(false, kExtendedBias, kTop),                                  // 1
      MakeExtended(false, kExtendedBias, kTop + 1),                              // 1 + 2^-63
      MakeExtended(false, kExtendedBias, kOnes),                                 // 2 - 2^-63
      MakeExtended(false, kExtendedBias - 1, kTop),                              // 0.5
      MakeExtended(false, kExtendedBias - 1, kTop | (kTop >> 1)),                // 0.75
      MakeExtended(false, kExtendedBias + 1, kTop | (kTop >> 1)),                // 3
      MakeExtended(false, kExtendedBias + 1, kTop | (kTop >> 2)),                // 2.5
      MakeExtended(false, kExtendedBias + 2, kTop | (kTop >> 2) | (kTop >> 3)),  // 5.5
      MakeExtended(false, kExtendedBias - 64, kTop),                             // 2^-64: a tie when added to 1
      MakeExtended(false, kExtendedBias - 63, kTop),                             // 2^-63
      MakeExtended(false, kExtendedBias - 65, kTop | 1),
      MakeExtended(false, kExtendedBias + 62, kOnes),          // 2^63 - 1/2
      MakeExtended(false, kExtendedBias + 63, kTop),           // 2^63
      MakeExtended(false, kExtendedBias, 0xB504F333F9DE6484),  // near sqrt 2
      MakeExtended(false, 0x4002, 0xA000000000000000),         // 10
      MakeExtended(false, 0x3FFE, 0xC8F5C28F5C28F5C3),         // 0.785
  };
  for (std::uint64_t power = 100; power <= 10000000; power *= 10) magnitudes.push_back(ExactInteger(power));
  for (const Extended power : kBinaryPowerBits) {
    magnitudes.push_back(power);
    magnitudes.push_back({power.significand + 1, power.sign_exponent});
    magnitudes.push_back({power.significand - 1, power.sign_exponent});
  }
  std::vector<Extended> operands;
  for (const Extended m : magnitudes) {
    operands.push_back(m);
    operands.push_back(Negated(m));
  }
  return operands;
}

TEST(SoftExtended, EdgeOperandsAgreeWithTheUnit) {
  const std::vector<Extended> operands = EdgeOperands();
  int failures = 0;
  for (const Operation op : kAllOperations) {
    for (const Extended a : operands) {
      for (const Extended b : operands) {
        if (!Agrees(op, a, b) && ++failures > 20) FAIL() << "stopped after 20 differences";
      }
    }
  }
}

TEST(SoftExtended, RandomOperandsAgreeWithTheUnit) {
  std::mt19937_64 random(7031);
  int failures = 0;
  for (int round = 0; round < 300000; ++round) {
    const Operation op = kAllOperations[round % std::size(kAllOperations)];
    Extended a = RandomOperand(random);
    Extended b = RandomOperand(random);
    // Operands close together, so that subtraction cancels.
    if (round % 7 == 0) {
      const int exponent = std::max(1, ExponentOf(a) - static_cast<int>(random() % 3));
      b = MakeExtended(random() & 1, exponent, random() | kExtendedIntegerBit);
    }
    if (op == Operation::kSquareRoot && (random() & 3)) a = Magnitude(a);
    if (!Agrees(op, a, b) && ++failures > 20) FAIL() << "stopped after 20 differences";
  }
}

}  // namespace
}  // namespace calc

#endif
