// SPDX-License-Identifier: MIT
// The x87 unit as a reference for the extended arithmetic, where there is
// one (x86 with GCC or Clang, long double in the 80-bit format): the tests of
// each operation and the click on the unit (x87_click.h), which the tests,
// the fuzz targets and the benchmark use. It is the one place that drives the
// unit: its control word, its status word and its environment, and long
// double values to and from calc::Extended.
//
//   X87Unit unit;                      // 64-bit significand, nearest, all masked
//   long double r = x * y;             // runs as the unit's fmul
//   unit.Flags(r) -> kInexactFlag ...  // the flags raised since `unit` began
//
// ZAVIT_X87_UNIT is 1 where it is there and 0 elsewhere; without it this
// header declares nothing else.
#pragma once

#include <cfloat>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__)) && LDBL_MANT_DIG == 64 && \
    LDBL_MAX_EXP == 16384
#define ZAVIT_X87_UNIT 1
#else
#define ZAVIT_X87_UNIT 0
#endif

#if ZAVIT_X87_UNIT

#include <bit>
#include <cstdint>

#include "calc/exception_flags.h"
#include "calc/extended.h"

namespace reference::x87 {

// All six exceptions masked (0x3F), 64-bit precision (0x300), nearest (0x000).
inline constexpr std::uint16_t kControlWord = 0x037F;
// The low byte of the status word: the exception flags, the stack fault and
// the error summary.
inline constexpr std::uint16_t kStatusFlags = 0xFF;

// A long double's first ten bytes are the format's: significand, then sign
// and exponent. The padding after them is zero and is not read.
struct LongDoubleBytes {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  std::uint16_t padding[(sizeof(long double) - 10) / 2];
};

constexpr long double LongDoubleOf(calc::Extended value) {
  return std::bit_cast<long double>(LongDoubleBytes{value.significand, value.sign_exponent, {}});
}

// The unit's own store into exactly the ten bytes, so that the loads of the
// fields do not wait on the padding, which the store leaves unwritten.
inline calc::Extended ExtendedOf(long double value) {
  LongDoubleBytes stored;
  asm("fstpt %0" : "=m"(stored) : "t"(value) : "st");
  return {stored.significand, stored.sign_exponent};
}

inline std::uint16_t ControlWord() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

// Clears the exception flags, leaving the rest of the status word.
inline void ClearFlags() { asm volatile("fnclex" : : : "memory"); }

// Loads the control word and leaves the flags as they are. The word is taken
// by reference, so that a constant is loaded from where it is stored.
inline void LoadControlWord(const std::uint16_t& word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

// Clears the exception flags and loads the control word.
inline void SetControlWord(std::uint16_t word) {
  ClearFlags();
  LoadControlWord(word);
}

// The low byte of the status word (kStatusFlags).
inline std::uint16_t StatusFlags() {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=a"(status) : : "memory");
  return status & kStatusFlags;
}

// Writes the low byte of the status word through the environment, without
// touching the rest of it.
inline void SetStatusFlags(std::uint16_t flags) {
  struct {
    std::uint16_t control, unused1, status, unused2;
    std::uint32_t rest[5];
  } environment;
  asm volatile("fnstenv %0" : "=m"(environment));
  environment.status = static_cast<std::uint16_t>((environment.status & ~kStatusFlags) | (flags & kStatusFlags));
  asm volatile("fldenv %0" : : "m"(environment) : "memory");
}

// Passes a value through an opaque step, so that arithmetic on it cannot be
// moved ahead of the guard that set the unit up, nor folded by the compiler.
inline long double Fenced(long double value) {
  asm volatile("" : "+t"(value));
  return value;
}

// Sets the unit up for one computation, with its flags cleared; on leaving
// (also by a throw) the caller's control word comes back and the flags are
// cleared again.
class X87Unit {
 public:
  explicit X87Unit(std::uint16_t control_word = kControlWord) : saved_(ControlWord()) { SetControlWord(control_word); }
  ~X87Unit() { SetControlWord(saved_); }
  X87Unit(const X87Unit&) = delete;
  X87Unit& operator=(const X87Unit&) = delete;

  // The exception flags raised so far; `settled` is the last value computed,
  // so that its computation is done before the flags are read.
  static std::uint16_t Flags(long double settled) {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status) : "f"(settled));
    return status & calc::kAllFlags;
  }

 private:
  std::uint16_t saved_;
};

}  // namespace reference::x87

#endif
