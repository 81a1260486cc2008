// SPDX-License-Identifier: MIT
#include "calc/inductance.h"

#include "calc/fp_error.h"
#include "calc/soft_extended.h"

namespace calc {
namespace {

// 0.0126 as a six-byte real: 0.012600000000006162...
constexpr Real48 kTurnsConstant = {{0x7A, 0x7F, 0xFB, 0x3A, 0x70, 0x4E}};
constexpr Extended kTurns = Widen(kTurnsConstant);
// The extended value nearest to 0.785, which stands for pi / 4.
constexpr Extended kAreaFactor = {0xC8F5C28F5C28F5C3, 0x3FFE};
constexpr Extended kOne = ExactInteger(1);

}  // namespace

Real48 CalculateInductance(Real48 N, Real48 D, Real48 B) {
  soft::Flags flags;
  const Extended n = Widen(N);
  const Extended d = Widen(D);
  const Extended b = Widen(B);

  // The area and root terms are stored as six-byte reals and read again.
  // D * D is the same in both, bits and flags: computed once.
  const Extended d_squared = soft::Multiply(d, d, flags);
  const Extended area = NarrowAndWiden(soft::Multiply(d_squared, kAreaFactor, flags));

  const Extended ratio = soft::Divide(d_squared, soft::Multiply(b, b, flags), flags);
  if (flags.raised & kInvalidFlag) throw EInvalidOp();
  if (flags.raised & kZeroDivideFlag) throw EZeroDivide();
  const Extended root = NarrowAndWiden(soft::SquareRoot(soft::Add(ratio, kOne, flags), flags));

  const Extended numerator = soft::Multiply(area, soft::Multiply(soft::Multiply(n, n, flags), kTurns, flags), flags);
  const Extended denominator = soft::Multiply(root, b, flags);
  return Narrow(soft::Divide(numerator, denominator, flags));
}

}  // namespace calc
