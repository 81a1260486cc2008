// SPDX-License-Identifier: MIT
// The checked form (FormReader.h) written out for the front ends at build
// time: as C++ for the desktop programs, and as the web page's markup and
// style sheet.
#pragma once

#include <string>
#include <string_view>

#include "shared/Form.h"

namespace ui {

// A C++ source that defines ZavitForm() (Form.h) to return `form`.
std::string FormSource(const Form& form);

// `page` with the form's title for each "@TITLE@", and the controls'
// markup, in creation order, for the line that holds "<!-- @FORM@ -->"
// alone. Throws std::invalid_argument if `page` has no such line.
std::string WebPage(const Form& form, std::string_view page);

// The style sheet that puts the window's controls at their places, in
// their fonts and colours: one rule for the window (#frmZavit: its size and
// font), one for each control (#Edit1). A label is as wide as its text.
std::string WebStyle(const Form& form);

}  // namespace ui
