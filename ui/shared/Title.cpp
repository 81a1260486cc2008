// SPDX-License-Identifier: MIT
#include "Title.h"

namespace ui {
namespace {

constexpr int kMaxCaptionLength = 63;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The length in code units of the character that starts at `at`.
std::size_t CharacterLength(std::u16string_view text, std::size_t at) {
  // `at` must lie within the text. A surrogate without its partner counts as a character of one
  // unit.
  return IsHighSurrogate(text[at]) && at + 1 < text.size() && IsLowSurrogate(text[at + 1]) ? 2 : 1;
}

}  // namespace

std::u16string TitleFromFileName(std::u16string_view file_name, LowerCase lower_case) {
  const std::u16string_view name = file_name.substr(0, file_name.find(u'.'));
  // A name such as ".exe" is empty once cut, and CharacterLength would read its first unit.
  if (name.empty()) return {};
  const std::size_t first = CharacterLength(name, 0);
  return std::u16string(name.substr(0, first)) + lower_case(name.substr(first));
}

std::u16string CaptionFromTitle(std::u16string_view title) {
  std::size_t end = 0;
  // `end` counts code units, not characters: 63 surrogate pairs give 126. It stops at the end of a
  // shorter title.
  for (int characters = 0; characters < kMaxCaptionLength && end < title.size(); ++characters)
    end += CharacterLength(title, end);
  return std::u16string(title.substr(0, end));
}

}  // namespace ui
