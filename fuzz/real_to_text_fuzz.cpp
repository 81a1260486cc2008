// SPDX-License-Identifier: MIT
// RealToText on any six bytes, widths -300 to 300 and decimals -30 to 30: the
// text that the exact model writes (reference/exact_model.h), and so with
// all 18 decimals, never longer than 255 characters; with 4 decimals, a width
// up to 255 and no exponent form: blanks, an optional "-", digits, "." and
// four digits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/real_to_text.h"
#include "exact_model.h"
#include "fuzz_input.h"
#include "fuzz_support.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks, an optional "-", one or more digits, "." and exactly four digits.
bool IsFixedWithFourDecimals(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  if (text[i] == '-') ++i;
  const std::size_t digits = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i == digits || i + 5 != text.size() || text[i] != '.') return false;
  for (++i; i < text.size(); ++i)
    if (!IsDigit(text[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  calc::Real48 value{};
  for (auto& byte : value.bytes) byte = input.ConsumeIntegral<std::uint8_t>();
  const int width = input.ConsumeIntegralInRange(-300, 300);
  const int decimals = input.ConsumeIntegralInRange(-30, 30);
  const fuzz::Environment caller = fuzz::CallersEnvironment(input.ConsumeIntegral<std::uint8_t>());

  std::string text, all_digits;
  fuzz::WithEnvironment(caller, [&] {
    text = calc::RealToText(value, width, decimals);
    all_digits = calc::RealToText(value, 0, calc::kMaxDecimals);
  });
  if (text.size() > 255) fuzz::Fail("longer than 255 characters");
  if (width <= 255 && text.size() < static_cast<std::size_t>(std::max(width, 0))) fuzz::Fail("shorter than the width");
  const bool exponent_form = text.find('E') != std::string::npos;
  if (decimals == 4 && width <= 255 && !exponent_form && !IsFixedWithFourDecimals(text))
    fuzz::Fail("not blanks, digits, a point and four decimals");
  if (text != reference::model::RealToText(value, width, decimals) ||
      all_digits != reference::model::RealToText(value, 0, calc::kMaxDecimals))
    fuzz::Fail("the library and the exact model differ");
  return 0;
}
