// SPDX-License-Identifier: MIT
// The application's title, taken from the executable's own name, and the
// caption of a failure box, taken from the title. Texts are UTF-16, as both
// toolkits hold them.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// Changes a text to lower case by the toolkit's own rules.
using LowerCase = std::u16string (*)(std::u16string_view text);

// The executable's file name (without its directory) cut before its first
// ".", its first character kept and the rest in lower case:
//   "COIL.EXE" -> "Coil"     "zavit" -> "zavit"     "Zavit.exe" -> "Zavit"
std::u16string TitleFromFileName(std::u16string_view file_name, LowerCase lower_case);

// The caption of a failure box: the title, cut to its first 63 characters.
// A character beyond the 16 bits of a code unit is one character, kept whole
// or left out whole:
//   "Zavit" -> "Zavit"     "Z" followed by 70 "a" -> "Z" and 62 "a"
std::u16string CaptionFromTitle(std::u16string_view title);

}  // namespace ui
