// SPDX-License-Identifier: MIT
#include "Click.h"

namespace ui {

// The text is cut first, so the result has at most kMaxTextLength bytes; a shorter text is taken
// whole.
std::string FieldBytes(std::u16string_view text) {
  text = text.substr(0, static_cast<std::size_t>(calc::kMaxTextLength));
  // Starting from "?" means the loop writes Latin-1 characters alone; a surrogate pair leaves two
  // "?".
  std::string bytes(text.size(), '?');
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] <= 0xFF) bytes[i] = static_cast<char>(text[i]);
  }
  return bytes;
}

std::string Calculate(std::u16string_view n, std::u16string_view d, std::u16string_view b) {
  const calc::Real48 N = calc::TextToReal(FieldBytes(n));
  const calc::Real48 D = calc::TextToReal(FieldBytes(d));
  const calc::Real48 B = calc::TextToReal(FieldBytes(b));
  return calc::RealToText(calc::CalculateInductance(N, D, B), 4, 4);
}

}  // namespace ui
