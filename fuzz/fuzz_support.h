// SPDX-License-Identifier: MIT
// Shared by the fuzz targets: the caller's floating-point environment, which
// no routine of the library may change or depend on, and the way a target
// stops on a fault. Where the x87 unit is, the caller's environment is its
// control word (any rounding and any precision); elsewhere it is the host's
// rounding mode (<cfenv>).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "x87_unit.h"

#if !ZAVIT_X87_UNIT
#include <cfenv>
#include <initializer_list>
#endif

namespace fuzz {

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

#if ZAVIT_X87_UNIT

using Environment = std::uint16_t;

// The environment between the calls, which WithEnvironment restores: a
// 64-bit significand, nearest, every exception masked.
inline constexpr Environment kPlainEnvironment = reference::x87::kControlWord;

// A caller's control word chosen by one input byte: any rounding and any
// precision, every exception masked.
inline Environment CallersEnvironment(std::uint8_t choice) {
  const unsigned precision = (choice & 3) == 1 ? 0 : (choice & 3) << 8;  // 24, 53 or 64 bits
  const unsigned rounding = ((choice >> 2) & 3) << 10;
  return static_cast<std::uint16_t>(0x007F | precision | rounding);
}

inline void SetEnvironment(Environment word) { reference::x87::SetControlWord(word); }
inline Environment CurrentEnvironment() { return reference::x87::ControlWord(); }

#else

using Environment = int;

inline constexpr Environment kPlainEnvironment = FE_TONEAREST;

// A caller's rounding mode chosen by one input byte, among those the host
// can set: WebAssembly rounds to nearest alone, though its <cfenv> names the
// other modes too.
inline Environment CallersEnvironment(std::uint8_t choice) {
  struct Modes {
    Environment mode[4] = {};
    unsigned count = 0;
  };
  static const Modes modes = [] {
    Modes settable;
    for (const Environment mode : {
             FE_TONEAREST,
#ifdef FE_UPWARD
             FE_UPWARD,
#endif
#ifdef FE_DOWNWARD
             FE_DOWNWARD,
#endif
#ifdef FE_TOWARDZERO
             FE_TOWARDZERO,
#endif
         }) {
      if (std::fesetround(mode) == 0 && std::fegetround() == mode) settable.mode[settable.count++] = mode;
    }
    std::fesetround(FE_TONEAREST);
    return settable;
  }();
  return modes.mode[choice % modes.count];
}

inline void SetEnvironment(Environment mode) { std::fesetround(mode); }
inline Environment CurrentEnvironment() { return std::fegetround(); }

#endif

// Runs `call` in the caller's environment, and stops the run if the
// environment is not the same afterwards.
template <class Call>
void WithEnvironment(Environment environment, Call&& call) {
  SetEnvironment(environment);
  call();
  const Environment after = CurrentEnvironment();
  SetEnvironment(kPlainEnvironment);
  if (after != environment) {
    std::fprintf(stderr, "the caller's environment %x came back as %x\n", static_cast<unsigned>(environment),
                 static_cast<unsigned>(after));
    std::abort();
  }
}

}  // namespace fuzz
