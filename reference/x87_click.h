// SPDX-License-Identifier: MIT
// The click's three routines with every extended operation on the x87 unit
// (long double with a 64-bit significand, round to nearest and every
// exception masked): the reference that the tests and the fuzz targets hold
// the library's software arithmetic against on whole clicks, and what the
// benchmark times it beside. The steps are the library's; only the arithmetic
// is the unit's. The grammar of the scan (decimal_scan.h), the layout of the
// result text (decimal_text.h) and the six-byte conversions are the library's
// own code, which have tests of their own.
//
//   x87::TextToReal("1.25") -> 81 00 00 00 00 20
//   x87::RealToText(x87::TextToReal("0.99995"), 4, 4) -> "1.0000"
//
// Each call sets the unit up in a scope guard that gives the caller back its
// control word and exactly the flags it had, also when the call throws. The
// routines are compiled apart, as the library's are, so that neither is
// inlined into a caller that times them.
//
// Only where the unit is (ZAVIT_X87_UNIT, x87_unit.h); elsewhere this header
// declares nothing.
#pragma once

#include "x87_unit.h"

#if ZAVIT_X87_UNIT

#include <string>
#include <string_view>

#include "calc/real48.h"
#include "click.h"

namespace reference::x87 {

// May throw EOverflow.
calc::Real48 TextToReal(std::string_view text);
// May throw EOverflow, EZeroDivide or EInvalidOp.
calc::Real48 CalculateInductance(calc::Real48 N, calc::Real48 D, calc::Real48 B);
std::string RealToText(calc::Real48 value, int width, int decimals);

}  // namespace reference::x87

namespace reference {

// The unit's routines as a click (click.h): Click(kX87Click, "10", "5", "5").
inline constexpr ClickRoutines kX87Click = {x87::TextToReal, x87::CalculateInductance, x87::RealToText};

}  // namespace reference

#endif
