// SPDX-License-Identifier: MIT
// The click for the page, as plain functions that its JavaScript calls: the
// page owns everything a user sees, this side nothing but the calculation.
// JavaScript writes each field's text, as the UTF-16 code units that the
// field holds, into room that ZavitField gives it; ZavitCalculate then
// reads the three through ui::Calculate, as the desktop programs do, and
// keeps the result or the failure's message for ZavitText:
//
//   ZavitField(0, 2) <- u"10"; ZavitField(1, 1) <- u"5"; ZavitField(2, 1) <- u"5"
//   ZavitCalculate() -> 0, ZavitText() -> "3.4970"
//   (B "0")  ZavitCalculate() -> 1, ZavitText() -> "Floating point division by zero."
#include <cstddef>
#include <exception>
#include <string>

#include "shared/Click.h"
#include "shared/Failure.h"

namespace {

std::u16string g_fields[3];
std::string g_text;

}  // namespace

extern "C" {

// Room for `length` code units of field 0 (N), 1 (D) or 2 (B), which the
// caller fills; nullptr for another field.
char16_t* ZavitField(int field, std::size_t length) {
  if (field < 0 || field > 2) return nullptr;
  g_fields[field].assign(length, u'\0');
  return g_fields[field].data();
}

// 0 when the click gave a result, 1 when it failed; ZavitText holds the one
// or the other.
int ZavitCalculate() {
  int failed = 0;
  ui::Dispatch([] { g_text = ui::Calculate(g_fields[0], g_fields[1], g_fields[2]); },
               [&failed](const std::exception& failure) {
                 g_text = ui::FailureMessage(failure);
                 failed = 1;
               });
  return failed;
}

// The last click's text, its bytes from Latin-1 (the result's characters
// are digits, a sign, a point and an "E"; a message is ASCII).
const char* ZavitText() { return g_text.data(); }
std::size_t ZavitTextLength() { return g_text.size(); }

}  // extern "C"
