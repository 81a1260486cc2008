// SPDX-License-Identifier: MIT
#include "calc/inductance.h"

#include "calc/arithmetic.h"
#include "calc/fp_error.h"

namespace calc {
inline namespace ZAVIT_CALC_IMPLEMENTATION {
namespace {

using Value = Arithmetic::Value;

// 0.0126 as a six-byte real: 0.012600000000006162...
constexpr Real48 kTurnsConstant = {{0x7A, 0x7F, 0xFB, 0x3A, 0x70, 0x4E}};
constexpr Value kTurns = Arithmetic::Constant(WidenToExtended(kTurnsConstant));
// The extended value nearest to 0.785, which stands for pi / 4.
constexpr Value kAreaFactor = Arithmetic::Constant({0xC8F5C28F5C28F5C3, 0x3FFE});
constexpr Value kOne = Arithmetic::Constant(ExactInteger(1));

}  // namespace

Real48 CalculateInductance(Real48 N, Real48 D, Real48 B) {
  Arithmetic a;
  const Value n = a.Load(N);
  const Value d = a.Load(D);
  const Value b = a.Load(B);

  const Real48 area = a.Store(a.Multiply(a.Multiply(d, d), kAreaFactor));

  const Value ratio = a.Divide(a.Multiply(d, d), a.Multiply(b, b));
  const std::uint16_t flags = a.Flags(ratio);
  if (flags & kInvalidFlag) throw EInvalidOp();
  if (flags & kZeroDivideFlag) throw EZeroDivide();
  const Real48 root = a.Store(a.SquareRoot(a.Add(ratio, kOne)));

  const Value numerator = a.Multiply(a.Load(area), a.Multiply(a.Multiply(n, n), kTurns));
  const Value denominator = a.Multiply(a.Load(root), b);
  return a.Store(a.Divide(numerator, denominator));
}

}  // namespace ZAVIT_CALC_IMPLEMENTATION
}  // namespace calc
