// SPDX-License-Identifier: MIT
// Texts between Windows (UTF-16 in wchar_t), the shared layer (UTF-16 in
// char16_t, and bytes) and messages (UTF-8).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace ui {

std::u16string ToU16(std::wstring_view text);
std::wstring FromU16(std::u16string_view text);

// UTF-8 both ways, as the form's texts and a failure's message are held.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

// The text of a window (a control's contents), all of it.
std::wstring WindowText(HWND window);

}  // namespace ui
