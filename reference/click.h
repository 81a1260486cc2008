// SPDX-License-Identifier: MIT
// One click without the window, through any set of the click's routines: the
// library's (kLibrary), the exact model's (kExactModel, exact_model.h) or the
// x87 unit's (kX87Click, x87_click.h). Two sets agree on a click when they
// give the same line:
//
//   Click(kLibrary, "10", "5", "5")
//     -> "84 00 00 00 00 20 | 83 00 00 00 00 20 | 83 00 00 00 00 20 | 82 29 C5 CA CE 5F | 3.4970"
//   Click(kLibrary, "10", "5", "0")
//     -> "84 00 00 00 00 20 | 83 00 00 00 00 20 | 00 00 00 00 00 00 | Floating point division by zero"
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "calc/calc.h"

namespace reference {

struct ClickRoutines {
  calc::Real48 (*text_to_real)(std::string_view text);
  calc::Real48 (*calculate_inductance)(calc::Real48 N, calc::Real48 D, calc::Real48 B);
  std::string (*real_to_text)(calc::Real48 value, int width, int decimals);
};

inline constexpr ClickRoutines kLibrary = {calc::TextToReal, calc::CalculateInductance, calc::RealToText};

// The six bytes in hexadecimal, byte 0 first.
inline std::string SixBytes(calc::Real48 value) {
  char text[18];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X", value.bytes[0], value.bytes[1], value.bytes[2],
                value.bytes[3], value.bytes[4], value.bytes[5]);
  return text;
}

// The six bytes of N, D, B and L, then L's text with the width and decimals
// given, as far as the click gets; a failure ends the line with its message.
inline std::string Click(const ClickRoutines& routines, std::string_view n, std::string_view d, std::string_view b,
                         int width = 4, int decimals = 4) {
  std::string line;
  try {
    const calc::Real48 N = routines.text_to_real(n);
    line += SixBytes(N) + " | ";
    const calc::Real48 D = routines.text_to_real(d);
    line += SixBytes(D) + " | ";
    const calc::Real48 B = routines.text_to_real(b);
    line += SixBytes(B) + " | ";
    const calc::Real48 L = routines.calculate_inductance(N, D, B);
    line += SixBytes(L) + " | ";
    line += routines.real_to_text(L, width, decimals);
  } catch (const calc::EMathError& failure) {
    line += failure.what();
  }
  return line;
}

}  // namespace reference
