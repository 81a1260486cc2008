// SPDX-License-Identifier: MIT
#include "Failure.h"

namespace ui {

std::string FailureMessage(const std::exception& failure) {
  std::string message = failure.what();
  // back() needs a non-empty text, hence the order; an empty message becomes ".".
  if (message.empty() || message.back() != '.') message += '.';
  return message;
}

}  // namespace ui
