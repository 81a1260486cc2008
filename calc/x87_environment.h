// The arithmetic every routine of the calculation runs in: the x87 unit with a
// 64-bit significand, round to nearest even and every trap masked. The guard
// installs it, with the flags that the routines read cleared; on leaving (also
// by a throw) it gives the caller's control word back, after clearing any flag
// that would otherwise trap at the caller's next step. Clearing the flags is
// by far the dearest part (fnclex is microcoded), so it is done only when a
// flag that matters is set.
#pragma once

#include <cstdint>
#include <limits>

#if !(defined(__x86_64__) || defined(__i386__)) || !(defined(__GNUC__) || defined(__clang__))
#error "the calculation needs the x87 unit and GNU-style inline assembly"
#endif

static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the x87 80-bit extended format");

namespace calc {

// Exception flags of the x87 status word (and masks of its control word).
inline constexpr std::uint16_t kInvalidFlag = 0x01;
inline constexpr std::uint16_t kZeroDivideFlag = 0x04;
inline constexpr std::uint16_t kOverflowFlag = 0x08;

inline constexpr std::uint16_t kFailureFlags = kInvalidFlag | kZeroDivideFlag | kOverflowFlag;
inline constexpr std::uint16_t kAllFlags = 0x3F;

class X87Environment {
 public:
  // All six exceptions masked (0x3F), 64-bit precision (0x300), nearest (0x000).
  static constexpr std::uint16_t kControlWord = 0x037F;

  X87Environment() noexcept {
    asm volatile("fnstcw %0" : "=m"(saved_));
    if (Flags() & kFailureFlags) ClearFlags();
    asm volatile("fldcw %0" : : "m"(kControlWord) : "memory");
  }
  ~X87Environment() {
    const std::uint16_t unmasked_by_caller = ~saved_ & kAllFlags;
    if (unmasked_by_caller && (Flags() & unmasked_by_caller)) ClearFlags();
    asm volatile("fldcw %0" : : "m"(saved_) : "memory");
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
  static std::uint16_t Flags() noexcept {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status) : : "memory");
    return status & kAllFlags;
  }
  static void ClearFlags() noexcept { asm volatile("fnclex" : : : "memory"); }

  std::uint16_t saved_;
};

// Passes a value through an opaque step, so that the arithmetic on it cannot be
// moved ahead of the guard that set the environment up.
inline long double Fenced(long double value) noexcept {
  asm volatile("" : "+t"(value));
  return value;
}

// Square root and round to integer, as single x87 instructions.
inline long double SquareRoot(long double value) noexcept {
  asm volatile("fsqrt" : "+t"(value));
  return value;
}

inline long double RoundToInteger(long double value) noexcept {
  asm volatile("frndint" : "+t"(value));
  return value;
}

}  // namespace calc
