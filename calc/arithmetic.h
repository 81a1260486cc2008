// SPDX-License-Identifier: MIT
// The extended arithmetic that this build of the library runs on, chosen when
// it is built (see calc/implementation.h): `Arithmetic` is X87Arithmetic or
// SoftArithmetic. Both offer the same operations on their `Value`, and the
// routines are written once against them.
#pragma once

#include "calc/implementation.h"

#if ZAVIT_SOFT_EXTENDED
#include "calc/soft_arithmetic.h"
#else
#include "calc/x87_arithmetic.h"
#endif

namespace calc {
inline namespace ZAVIT_CALC_IMPLEMENTATION {

#if ZAVIT_SOFT_EXTENDED
using Arithmetic = SoftArithmetic;
#else
using Arithmetic = X87Arithmetic;
#endif

}  // namespace ZAVIT_CALC_IMPLEMENTATION
}  // namespace calc
