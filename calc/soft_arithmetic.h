// SPDX-License-Identifier: MIT
// The extended arithmetic in software (calc/soft_extended.h). An instance
// holds the flags of one routine; there is no other state.
#pragma once

#include "calc/extended.h"
#include "calc/real48.h"
#include "calc/soft_extended.h"

namespace calc {

class SoftArithmetic {
 public:
  using Value = Extended;

  static constexpr Value Constant(Extended bits) { return bits; }
  static Extended Bits(Value value) { return value; }

  static Value Load(Real48 value) { return WidenToExtended(value); }
  static Value Load(Extended bits) { return bits; }
  static Real48 Store(Value value) { return NarrowExtended(value); }

  Value Add(Value a, Value b) { return soft::Add(a, b, flags_); }
  Value Multiply(Value a, Value b) { return soft::Multiply(a, b, flags_); }
  Value Divide(Value a, Value b) { return soft::Divide(a, b, flags_); }
  static Value Negate(Value a) { return Negated(a); }
  Value SquareRoot(Value a) { return soft::SquareRoot(a, flags_); }
  Value RoundToInteger(Value a) { return soft::RoundToInteger(a, flags_); }
  bool LessOrEqual(Value a, Value b) { return soft::LessOrEqual(a, b, flags_); }
  static bool IsZero(Value a) { return ExponentOf(a) == 0 && a.significand == 0; }

  // The flags raised since the routine began.
  std::uint16_t Flags(Value) const { return flags_.raised; }

 private:
  soft::Flags flags_;
};

}  // namespace calc
