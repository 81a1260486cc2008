// The coil calculation: six-byte reals, the inductance formula and the text
// conversions of the entry and result fields.
#pragma once

#include "fp_error.h"
#include "inductance.h"
#include "real48.h"
#include "real_to_text.h"
#include "text_to_real.h"
