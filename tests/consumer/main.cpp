// SPDX-License-Identifier: MIT
// The README's example: one click without a window.
#include <cstdio>
#include <string>

#include "calc/calc.h"

int main() {
  const calc::Real48 L =
      calc::CalculateInductance(calc::TextToReal("10"), calc::TextToReal("5"), calc::TextToReal("5"));
  const std::string text = calc::RealToText(L, 4, 4);
  std::printf("%s\n", text.c_str());
  return text == "3.4970" ? 0 : 1;
}
