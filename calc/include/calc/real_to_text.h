// SPDX-License-Identifier: MIT
// Writes a six-byte real as text with a fixed number of decimals and at most
// 18 significant digits (later digits are written as "0"). From 10^36 up the
// text takes an exponent form with 18 significant digits instead.
//
//   RealToText(3.49699658636018, 4, 4) -> "3.4970"
//   RealToText(-9.89e-15, 4, 4)        -> "-0.0000"
//   RealToText(6.994e36, 4, 4)         -> " 6.99399317271731245E+0036"
#pragma once

#include <string>

#include "calc/real48.h"
#include "calc/text.h"

namespace calc {
// decimals above kMaxDecimals (18) count as 18 and below 0 as 0. The text is padded on the
// left with blanks to width characters and cut to its first kMaxTextLength
// (255).
std::string RealToText(Real48 value, int width, int decimals);

}  // namespace calc
