// SPDX-License-Identifier: MIT
// The one command of the window, apart from any toolkit: three field texts
// in, the text of L out. Each front end reads its fields, calls Calculate and
// puts the result into its result field, or shows the failure that it
// raises.
#pragma once

#include <string>
#include <string_view>

#include "calc/calc.h"

namespace ui {

// A field's text as the calculation reads it: its first kMaxTextLength
// characters as bytes, where a character beyond Latin-1 becomes "?", which no
// number contains, so such a field counts as 0. A character is one UTF-16
// code unit, as a field counts them.
std::string FieldBytes(std::u16string_view text);

// L, with 4 decimals, from the texts of N, D and B (in that order). A
// floating-point failure (calc::EMathError) goes to the caller; nothing is
// caught.
std::string Calculate(std::u16string_view n, std::u16string_view d, std::u16string_view b);

}  // namespace ui
