// SPDX-License-Identifier: MIT
// The six-byte real: byte 0 is the biased exponent (bias 129, 0 means zero),
// bytes 1 to 5 hold a 39-bit fraction below a hidden leading 1, and bit 7 of
// byte 5 is the sign. All arithmetic happens in extended precision: values are
// widened (exactly) before use and narrowed when they are stored.
//
//   Widen(81 00 00 00 00 00) -> 1.0       Narrow(19.625) -> 85 00 00 00 00 1D
//   Narrow(2^-129) -> 00 00 00 00 00 00 (too small: zero, no failure)
//   Narrow(0x1.ffffffffff * 2^126) -> throws EOverflow
//
// Widen returns and Narrow takes the library's own extended value
// (calc/extended.h), whatever the host's long double is.
#pragma once

#include <array>
#include <cstdint>

#include "calc/extended.h"
#include "calc/fp_error.h"

namespace calc {

struct Real48 {
  std::array<std::uint8_t, 6> bytes;  // byte 0 first

  friend bool operator==(const Real48&, const Real48&) = default;
};

// Exact. A zero exponent byte gives +0 whatever the other bytes hold.
Extended Widen(Real48 value);

// The top 40 significand bits, plus 1 when bit 23 below them is set (half up
// in magnitude, decided by that one bit). Magnitudes below 2^-128 give +0,
// without failure. Throws EOverflow for magnitudes of (2 - 2^-40) * 2^126 or
// more, infinities and NaNs.
Real48 Narrow(Extended value);

}  // namespace calc
