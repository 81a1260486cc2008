// SPDX-License-Identifier: MIT
#include "calc/inductance.h"

#include "calc/fp_error.h"
#include "calc/inductance_formula.h"
#include "calc/real48_format.h"
#include "calc/soft_extended.h"

namespace calc {
namespace {

// 0.0126 as a six-byte real: 0.012600000000006162...
constexpr Real48 kTurnsConstant = {{0x7A, 0x7F, 0xFB, 0x3A, 0x70, 0x4E}};
constexpr Extended kTurns = internal::Widen(kTurnsConstant);
// The extended value nearest to 0.785, which stands for pi / 4.
constexpr Extended kAreaFactor = {0xC8F5C28F5C28F5C3, 0x3FFE};
constexpr Extended kOne = ExactInteger(1);

// The operations through their checked entry points, which take any operand;
// the ratio's invalid operation or division by zero ends the formula there.
struct Checked {
  soft::Flags flags;

  Extended Multiply(Extended a, Extended b) { return soft::Multiply(a, b, flags); }
  Extended Divide(Extended a, Extended b) { return soft::Divide(a, b, flags); }
  Extended Add(Extended a, Extended b) { return soft::Add(a, b, flags); }
  Extended SquareRoot(Extended a) { return soft::SquareRoot(a, flags); }
  void CheckRatio() const {
    if (flags.raised & kInvalidFlag) throw EInvalidOp();
    if (flags.raised & kZeroDivideFlag) throw EZeroDivide();
  }
};

// The operations' cores on operands known to be normal (FormulaStaysNormal):
// the same bits, and flags that nothing reads.
struct OfNormals {
  static soft::internal::Parts P(Extended a) { return soft::internal::PartsOfNormal(a); }
  // Flags of each step's own, which end with it: nothing reads them.
  static Extended Multiply(Extended a, Extended b) {
    soft::Flags flags;
    return soft::internal::MultiplyParts(P(a), P(b), flags);
  }
  static Extended Divide(Extended a, Extended b) {
    soft::Flags flags;
    return soft::internal::DivideParts(P(a), P(b), flags);
  }
  static Extended Add(Extended a, Extended b) {
    soft::Flags flags;
    return soft::internal::AddParts(P(a), P(b), flags);
  }
  static Extended SquareRoot(Extended a) {
    soft::Flags flags;
    return soft::internal::SquareRootParts(P(a), flags);
  }
  static void CheckRatio() {}
};

// The steps, in their order and grouping, on either arithmetic.
template <class Arithmetic>
Real48 Formula(Real48 N, Real48 D, Real48 B, Arithmetic& arithmetic) {
  const Extended n = internal::Widen(N);
  const Extended d = internal::Widen(D);
  const Extended b = internal::Widen(B);

  // The area and root terms are stored as six-byte reals and read again.
  // D * D is the same in both, bits and flags: computed once.
  const Extended d_squared = arithmetic.Multiply(d, d);
  const Extended area = internal::NarrowAndWiden(arithmetic.Multiply(d_squared, kAreaFactor));

  const Extended ratio = arithmetic.Divide(d_squared, arithmetic.Multiply(b, b));
  arithmetic.CheckRatio();
  const Extended root = internal::NarrowAndWiden(arithmetic.SquareRoot(arithmetic.Add(ratio, kOne)));

  const Extended numerator = arithmetic.Multiply(area, arithmetic.Multiply(arithmetic.Multiply(n, n), kTurns));
  const Extended denominator = arithmetic.Multiply(root, b);
  return internal::Narrow(arithmetic.Divide(numerator, denominator));
}

}  // namespace

Real48 internal::InductanceInGeneral(Real48 N, Real48 D, Real48 B) {
  Checked arithmetic;
  return Formula(N, D, B, arithmetic);
}

Real48 CalculateInductance(Real48 N, Real48 D, Real48 B) {
  if (internal::FormulaStaysNormal(N, D, B)) [[likely]] {
    OfNormals arithmetic;
    return Formula(N, D, B, arithmetic);
  }
  return internal::InductanceInGeneral(N, D, B);
}

}  // namespace calc
