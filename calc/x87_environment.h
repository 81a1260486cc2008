// SPDX-License-Identifier: MIT
// The arithmetic every routine of the calculation runs in on the x87 unit: a
// 64-bit significand, round to nearest even and every trap masked. The guard
// installs it, with the flags that the routines read cleared. On leaving
// (also by a throw) it gives the caller back its control word and exactly
// the exception flags it had. Reading the status word is cheap; changing the
// flags is not (fnclex and fldenv are microcoded), so that is done only when
// a flag differs.
#pragma once

#include <cstdint>
#include <limits>

#include "calc/exception_flags.h"

#if !(defined(__x86_64__) || defined(__i386__)) || !(defined(__GNUC__) || defined(__clang__))
#error "the x87 implementation needs the x87 unit and GNU-style inline assembly"
#endif

static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the x87 80-bit extended format");

namespace calc {

class X87Environment {
 public:
  // All six exceptions masked (0x3F), 64-bit precision (0x300), nearest (0x000).
  static constexpr std::uint16_t kControlWord = 0x037F;
  // The exception flags, the stack fault and the error summary.
  static constexpr std::uint16_t kStatusFlags = 0xFF;

  X87Environment() noexcept {
    asm volatile("fnstcw %0" : "=m"(saved_control_));
    saved_status_ = Status();
    if (saved_status_ & kFailureFlags) ClearFlags();
    asm volatile("fldcw %0" : : "m"(kControlWord) : "memory");
  }
  ~X87Environment() {
    if ((Status() ^ saved_status_) & kStatusFlags) RestoreFlags(saved_status_);
    asm volatile("fldcw %0" : : "m"(saved_control_) : "memory");
  }

  X87Environment(const X87Environment&) = delete;
  X87Environment& operator=(const X87Environment&) = delete;

  // The exception flags raised so far; `settled` is the last value computed,
  // so that its computation is done before the flags are read.
  static std::uint16_t Flags(long double settled) noexcept {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status) : "f"(settled));
    return status & kAllFlags;
  }

 private:
  static std::uint16_t Status() noexcept {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status) : : "memory");
    return status;
  }
  static void ClearFlags() noexcept { asm volatile("fnclex" : : : "memory"); }

  // Puts the caller's flags back: a clear when it had none, otherwise its
  // status word's low byte written into the environment.
  [[gnu::noinline, gnu::cold]] static void RestoreFlags(std::uint16_t status) noexcept {
    if ((status & kStatusFlags) == 0) {
      ClearFlags();
      return;
    }
    struct {
      std::uint16_t control, unused1, status, unused2;
      std::uint32_t rest[5];
    } environment;
    asm volatile("fnstenv %0" : "=m"(environment));
    environment.status = static_cast<std::uint16_t>((environment.status & ~kStatusFlags) | (status & kStatusFlags));
    asm volatile("fldenv %0" : : "m"(environment) : "memory");
  }

  std::uint16_t saved_control_;
  std::uint16_t saved_status_;
};

// Passes a value through an opaque step, so that the arithmetic on it cannot be
// moved ahead of the guard that set the environment up.
inline long double Fenced(long double value) noexcept {
  asm volatile("" : "+t"(value));
  return value;
}

}  // namespace calc
