// SPDX-License-Identifier: MIT
// Reads an entry field's text as a number. A text that is empty or is not a
// complete number counts as 0, silently; only a well-formed number beyond the
// six-byte range fails.
//
//   "10" -> 10     " 5" -> 5     ".5" -> 0.5     "1E$A" -> 1e10
//   "5 " -> 0      "2,5" -> 0    "1e-39" -> 0    "1.8e38" -> throws EOverflow
#pragma once

#include <string_view>

#include "calc/real48.h"
#include "calc/text.h"

namespace calc {
// Reads at most the first kMaxTextLength (255) bytes of text. Throws EOverflow only.
Real48 TextToReal(std::string_view text);

}  // namespace calc
