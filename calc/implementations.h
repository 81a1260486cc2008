// SPDX-License-Identifier: MIT
// Both builds of the library by name, for programs that link both and set one
// beside the other (the tests that compare them, the benchmarks):
// calc::on_x87 and calc::in_software. Link the one whose usage requirements
// you take (zavit::calc_x87) and the other link-only:
//
//   target_link_libraries(t PRIVATE zavit::calc_x87 $<LINK_ONLY:zavit_calc_soft>)
#pragma once

#include <string>
#include <string_view>

#include "calc/calc.h"

namespace calc {

// The build's own implementation is declared by calc/calc.h already.
#if ZAVIT_SOFT_EXTENDED
namespace on_x87 {
#else
namespace in_software {
#endif
Real48 TextToReal(std::string_view text);
Real48 CalculateInductance(Real48 N, Real48 D, Real48 B);
std::string RealToText(Real48 value, int width, int decimals);
}  // namespace on_x87 or in_software

}  // namespace calc
