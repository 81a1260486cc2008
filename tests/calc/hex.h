// SPDX-License-Identifier: MIT
// Six-byte reals written as the hexadecimal bytes "81 00 00 00 00 00", byte 0
// first (SixBytes, click.h), so that test tables read like the format's own
// documentation; and read back from them.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "calc/real48.h"
#include "click.h"

namespace calc {

inline Real48 FromHex(std::string_view text) {
  Real48 value{};
  for (std::size_t i = 0; i < value.bytes.size(); ++i)
    value.bytes[i] = static_cast<std::uint8_t>(std::stoi(std::string(text.substr(3 * i, 2)), nullptr, 16));
  return value;
}

// Lets GoogleTest print a Real48 in failure messages.
inline void PrintTo(Real48 value, std::ostream* out) { *out << reference::SixBytes(value); }

}  // namespace calc
