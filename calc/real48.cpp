// SPDX-License-Identifier: MIT
#include "calc/real48.h"

#include "calc/real48_format.h"

namespace calc {

// Defines both conversions out of line, each forwarding unchanged to its namesake in internal.
Extended Widen(Real48 value) { return internal::Widen(value); }

Real48 Narrow(Extended value) { return internal::Narrow(value); }

}  // namespace calc
