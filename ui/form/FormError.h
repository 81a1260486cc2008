// SPDX-License-Identifier: MIT
// The failure of a window's form: it breaks a rule of forms, or it lacks or
// misnames what the program needs. The build raises it as it reads the form
// (FormReader.h), with the line of the form where the fault stands; a
// front end raises it, without a line, when the form that it was built with
// does not give a control that its window binds.
#pragma once

#include <stdexcept>
#include <string>

namespace ui {

class FormError : public std::runtime_error {
 public:
  explicit FormError(const std::string& message, int line = 0) : std::runtime_error(message), line_(line) {}

  // The line of the form, from 1; 0 where none is known.
  int line() const { return line_; }

 private:
  int line_;
};

}  // namespace ui
