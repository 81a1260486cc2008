// SPDX-License-Identifier: MIT
// The README's example: one click without a window.
#include <cstdio>
#include <string>

#include "calc/calc.h"

// The arithmetic's own headers are the library's business, not its users'.
// clang-format off
#if __has_include("calc/soft_extended.h") || __has_include("calc/uint128.h") || \
    __has_include("calc/powers_of_ten.h") || __has_include("calc/exception_flags.h")
#error "a consumer of zavit::calc sees the library's internal headers"
#endif
// clang-format on

int main() {
  const calc::Real48 L =
      calc::CalculateInductance(calc::TextToReal("10"), calc::TextToReal("5"), calc::TextToReal("5"));
  const std::string text = calc::RealToText(L, 4, 4);
  std::printf("%s\n", text.c_str());
  return text == "3.4970" ? 0 : 1;
}
