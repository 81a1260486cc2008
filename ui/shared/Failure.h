// SPDX-License-Identifier: MIT
// What a failure box says about a failure, and where failures are caught.
#pragma once

#include <exception>
#include <string>

namespace ui {

// The failure's message with a full stop, unless it ends with one already:
//   "Floating point overflow" -> "Floating point overflow."
std::string FailureMessage(const std::exception& failure);

// Runs an event handler of the window. A failure that it raises goes to
// `show`, which shows it in a box, and not on into the toolkit's frames,
// which no exception may cross.
template <class Handler, class Show>
void Dispatch(Handler&& handler, Show&& show) noexcept {
  try {
    handler();
  } catch (const std::exception& failure) {
    show(failure);
  }
}

}  // namespace ui
