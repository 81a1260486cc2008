// SPDX-License-Identifier: MIT
// The formula's two paths. CalculateInductance takes inputs whose every term
// stays normal (FormulaStaysNormal) straight to the operations' cores, with
// no operand checked and no flag read; every other input, and the tests that
// hold the two against each other, take InductanceInGeneral, which runs the
// same steps through the checked operations.
#pragma once

#include "calc/real48.h"
#include "calc/real48_format.h"

namespace calc::internal {

// N and B not zero, and D at least 2^-63, so that the area term 0.785 * D^2
// does not narrow to zero: then every operand of every step is a normal
// extended value (the six-byte range is far inside the extended one), and B
// is no zero divisor. A term beyond the six-byte range still fails, in Narrow.
constexpr bool FormulaStaysNormal(Real48 N, Real48 D, Real48 B) {
  constexpr int kSmallestAreaExponent = kReal48Bias - 63;
  return N.bytes[0] != 0 && B.bytes[0] != 0 && D.bytes[0] >= kSmallestAreaExponent;
}

Real48 InductanceInGeneral(Real48 N, Real48 D, Real48 B);

}  // namespace calc::internal
