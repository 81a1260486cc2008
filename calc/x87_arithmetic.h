// SPDX-License-Identifier: MIT
// The extended arithmetic on the x87 unit. An instance is the environment of
// one routine (see X87Environment): it lives for the routine's length, and
// the operations are the unit's own instructions.
#pragma once

#include "calc/exception_flags.h"
#include "calc/extended.h"
#include "calc/real48.h"
#include "calc/x87_environment.h"

namespace calc {

class X87Arithmetic {
 public:
  using Value = long double;

  static constexpr Value Constant(Extended bits) { return LongDoubleOf(bits); }
  static Extended Bits(Value value) { return ExtendedOf(value); }

  static Value Load(Real48 value) { return Fenced(Widen(value)); }
  static Value Load(Extended bits) { return Fenced(LongDoubleOf(bits)); }
  static Real48 Store(Value value) { return Narrow(Fenced(value)); }

  static Value Add(Value a, Value b) { return a + b; }
  static Value Multiply(Value a, Value b) { return a * b; }
  static Value Divide(Value a, Value b) { return a / b; }
  static Value Negate(Value a) { return -a; }
  static Value SquareRoot(Value value) noexcept {
    asm volatile("fsqrt" : "+t"(value));
    return value;
  }
  static Value RoundToInteger(Value value) noexcept {
    asm volatile("frndint" : "+t"(value));
    return value;
  }
  static bool LessOrEqual(Value a, Value b) { return a <= b; }
  static bool IsZero(Value a) { return a == 0; }

  // The flags raised since the routine began, once `settled` is computed.
  static std::uint16_t Flags(Value settled) { return X87Environment::Flags(settled); }

 private:
  X87Environment environment_;
};

}  // namespace calc
