// SPDX-License-Identifier: MIT
// The library is built on one of two implementations of the extended
// arithmetic: the x87 unit, or software that gives the same bits on any
// processor. Its routines live in an inline namespace named for the one it was
// built on (calc::on_x87 or calc::in_software), so that calc::TextToReal names
// the one linked, and a program such as a test can link and name both.
#pragma once

#include "calc/extended.h"

#ifndef ZAVIT_SOFT_EXTENDED
#define ZAVIT_SOFT_EXTENDED (!ZAVIT_LONG_DOUBLE_IS_X87)
#endif

#if ZAVIT_SOFT_EXTENDED
#define ZAVIT_CALC_IMPLEMENTATION in_software
#else
#define ZAVIT_CALC_IMPLEMENTATION on_x87
#endif

namespace calc {
inline namespace ZAVIT_CALC_IMPLEMENTATION {}
}  // namespace calc
