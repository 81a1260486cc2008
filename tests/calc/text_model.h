// SPDX-License-Identifier: MIT
// The result text from the 18 leading digits of a value, as the models of
// the click write it (the digits themselves are each model's own): the fixed
// form with `decimals` digits after the point, the digits cut half up; the
// exponent form from 10^36 up; blanks on the left up to the width, and the
// first kMaxTextLength characters.
//
//   TextOfDigits(false, "349699658636017956", 0, 4, 4) -> "3.4970"
//   TextOfDigits(true, "", 0, 4, 4)                    -> "-0.0000"
#pragma once

#include <algorithm>
#include <string>

#include "calc/text.h"

namespace calc {

// `digits` is empty for zero, or 18 digits of which the first stands for
// 10^e10.
inline std::string TextOfDigits(bool negative, std::string digits, int e10, int width, int decimals) {
  std::string text;
  if (e10 >= 36) {
    text = (negative ? "-" : " ") + digits.substr(0, 1) + "." + digits.substr(1) + "E+" +
           std::string(4 - std::to_string(e10).size(), '0') + std::to_string(e10);
  } else {
    const int keep = decimals + e10 + 1;
    if (keep < 0) {
      digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
      const bool up = digits[keep] >= '5';
      digits.resize(keep);
      if (up) {  // add one to the kept digits as a decimal number
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i < 0) {
          digits = "1";
          ++e10;
        } else {
          ++digits[i];
        }
      }
    }
    const auto digit = [&](int i) { return i < static_cast<int>(digits.size()) ? digits[i] : '0'; };
    if (negative) text += '-';
    int next = 0;
    if (e10 < 0) {
      text += '0';
    } else {
      for (; next <= e10; ++next) text += digit(next);
    }
    if (decimals > 0) {
      text += '.';
      const int zeros = e10 < 0 ? std::min(-e10 - 1, decimals) : 0;
      text += std::string(zeros, '0');
      for (int i = zeros; i < decimals; ++i) text += digit(next++);
    }
  }
  if (static_cast<int>(text.size()) < width) text.insert(0, std::min(width, kMaxTextLength) - text.size(), ' ');
  return text.substr(0, kMaxTextLength);
}

}  // namespace calc
