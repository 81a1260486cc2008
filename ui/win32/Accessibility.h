// SPDX-License-Identifier: MIT
// What a screen reader says of a control: the name and the description
// that the form gives it (accessibleName, accessibleDescription), where the
// control's own text would say nothing or the wrong thing (an entry field
// is named for its caption boxes, the picture for what it shows).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

struct AccessibleText {
  HWND control;
  std::wstring name;
  std::wstring description;
};

// Gives each control its texts, through Windows' accessibility (oleacc's
// dynamic annotation). Where that is not to be had, the controls keep what
// Windows says of them by itself. Needs COM on the thread.
void Annotate(const std::vector<AccessibleText>& controls) noexcept;

}  // namespace ui
