// SPDX-License-Identifier: MIT
// The extended arithmetic in software: the operations that the calculation
// needs, each giving the bits and raising the flags that the x87 unit gives
// and raises with a 64-bit significand, round to nearest even and every
// exception masked:
//
//   - a result beyond the range becomes an infinity (overflow, inexact);
//   - a result below the normals becomes a denormal, rounded at its own
//     precision (underflow when it is also inexact);
//   - an invalid operation gives the default NaN, negative with significand
//     C000000000000000; a NaN operand passes through, made quiet;
//   - a denormal operand raises the denormal flag.
//
//   Add(1, 2^-64)  -> 1 (inexact: the tie goes to the even significand)
//   Divide(1, 0)   -> +infinity, zero-divide
//   SquareRoot(-1) -> the default NaN, invalid
//
// The operands are the encodings that the format defines: a nonzero exponent
// below 32767 comes with the integer bit set. Flags accumulate in the state
// the caller passes; nothing is kept anywhere else.
#pragma once

#include <cstdint>

#include "calc/exception_flags.h"
#include "calc/extended.h"

namespace calc::soft {

struct Flags {
  std::uint16_t raised = 0;
};

Extended Add(Extended a, Extended b, Flags& flags);
Extended Subtract(Extended a, Extended b, Flags& flags);
Extended Multiply(Extended a, Extended b, Flags& flags);
Extended Divide(Extended a, Extended b, Flags& flags);
Extended SquareRoot(Extended a, Flags& flags);
// Rounds to an integer, nearest even; -0.4 gives -0.
Extended RoundToInteger(Extended a, Flags& flags);

// Ordered comparisons: false when either operand is a NaN, which is then an
// invalid operation (as the unit's signalling compare has it).
bool Less(Extended a, Extended b, Flags& flags);
bool LessOrEqual(Extended a, Extended b, Flags& flags);
// Equality; a quiet NaN compares unequal without a flag.
bool Equal(Extended a, Extended b, Flags& flags);

}  // namespace calc::soft
