// SPDX-License-Identifier: MIT
// The failure of a window's form: it cannot be read, or it lacks or
// misnames what the program needs. Each front end's reader raises it with a
// message that names what is wrong, and the program shows it and ends.
#pragma once

#include <stdexcept>

namespace ui {

class FormError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ui
