// SPDX-License-Identifier: MIT
// Shared by the fuzz targets: the caller's x87 control word, which no
// routine of the library may change or depend on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "x87_unit.h"

namespace fuzz {

using calc::x87::ControlWord;
using calc::x87::SetControlWord;

// A caller's control word chosen by one input byte: any rounding and any
// precision, every exception masked.
inline std::uint16_t CallerControlWord(std::uint8_t choice) {
  const unsigned precision = (choice & 3) == 1 ? 0 : (choice & 3) << 8;  // 24, 53 or 64 bits
  const unsigned rounding = ((choice >> 2) & 3) << 10;
  return static_cast<std::uint16_t>(0x007F | precision | rounding);
}

// Runs `call` with the caller's control word set, and stops the run if the
// word is not the same afterwards.
template <class Call>
void WithControlWord(std::uint16_t word, Call&& call) {
  SetControlWord(word);
  call();
  const std::uint16_t after = ControlWord();
  SetControlWord(calc::x87::kControlWord);
  if (after != word) {
    std::fprintf(stderr, "control word %04x came back as %04x\n", word, after);
    std::abort();
  }
}

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace fuzz
