// SPDX-License-Identifier: MIT
// What a failure box says about a failure.
#pragma once

#include <exception>
#include <string>

namespace ui {

// The failure's message with a full stop, unless it ends with one already:
//   "Floating point overflow" -> "Floating point overflow."
std::string FailureMessage(const std::exception& failure);

}  // namespace ui
