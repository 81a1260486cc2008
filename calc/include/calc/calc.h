// SPDX-License-Identifier: MIT
// The coil calculation: six-byte reals, the inductance formula and the text
// conversions of the entry and result fields.
#pragma once

#include "calc/fp_error.h"
#include "calc/inductance.h"
#include "calc/real48.h"
#include "calc/real_to_text.h"
#include "calc/text.h"
#include "calc/text_to_real.h"
