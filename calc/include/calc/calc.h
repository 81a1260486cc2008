// SPDX-License-Identifier: MIT
// The coil calculation, all that a program needs of it:
//
//   Real48                     the six-byte real of every stored quantity
//   Widen, Narrow              six bytes to the extended format and back
//                              (calc::Extended, the library's own type)
//   TextToReal                 an entry field's text as a number
//   CalculateInductance        L from N, D and B
//   RealToText                 the result text
//   EOverflow, EZeroDivide,    the failures, each a calc::EMathError and so a
//   EInvalidOp                 std::exception whose what() is its message
//   kMaxTextLength,            the limits of the texts
//   kMaxDecimals
//
//   RealToText(CalculateInductance(TextToReal("10"), TextToReal("5"),
//                                  TextToReal("5")), 4, 4) -> "3.4970"
//   TextToReal("1.8e38") -> throws EOverflow ("Floating point overflow")
//
// The arithmetic runs in software; the library neither reads nor changes
// the floating-point environment of its caller.
#pragma once

#include "calc/fp_error.h"
#include "calc/inductance.h"
#include "calc/real48.h"
#include "calc/real_to_text.h"
#include "calc/text.h"
#include "calc/text_to_real.h"
