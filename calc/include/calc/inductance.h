// SPDX-License-Identifier: MIT
// The inductance of a single-layer air-core coil, in microhenries:
//
//   L = 0.0126 * N^2 * (0.785 * D^2) / (B * sqrt(D^2 / B^2 + 1))
//
// with N turns, diameter D and winding length B in centimetres. The area term
// and the root term are stored as six-byte reals between the steps.
//
//   N 10, D 5, B 5     -> 3.49699658636018
//   N 100, D 2, B 10   -> 38.7956938530551
//   N 10, D 5, B 0     -> throws EZeroDivide (EInvalidOp when D is 0 too)
#pragma once

#include "calc/real48.h"

namespace calc {
// Throws EOverflow when a stored term leaves the six-byte range, EZeroDivide or
// EInvalidOp when B is 0; failures come in the order in which the steps run.
Real48 CalculateInductance(Real48 N, Real48 D, Real48 B);

}  // namespace calc
