// SPDX-License-Identifier: MIT
// The library computes in software and leaves the caller's floating-point
// environment alone: the same bits whatever the caller set up, and the
// caller's control word and flags exactly as they were, also after a throw.
#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <string>

#include "calc/calc.h"
#include "hex.h"
#include "x87_unit.h"

namespace calc {
namespace {

using reference::SixBytes;

// Calls of every routine, returning and throwing.
const std::function<void()> kCalls[] = {
    [] { TextToReal("1e4998"); },   // overflows inside, returns 0
    [] { TextToReal("0.35"); },     // inexact
    [] { TextToReal("10"); },       // exact
    [] { TextToReal("1e-4000"); },  // underflows inside
    [] { TextToReal("1.8e38"); },   // throws EOverflow
    [] { CalculateInductance(TextToReal("10"), TextToReal("5"), TextToReal("5")); },
    [] { CalculateInductance(TextToReal("1000"), TextToReal("100"), TextToReal("1")); },
    [] { CalculateInductance(TextToReal("10"), TextToReal("5"), Real48{}); },  // throws EZeroDivide
    [] { CalculateInductance(TextToReal("10"), Real48{}, Real48{}); },         // throws EInvalidOp
    [] { RealToText(TextToReal("3.14159"), 4, 4); },
    [] { RealToText(TextToReal("1e19"), 4, 18); },
};

void CallIgnoringFailure(const std::function<void()>& call) {
  try {
    call();
  } catch (const EMathError&) {
  }
}

TEST(CallersEnvironment, AnOverflowInsideTheScanIsNotLeftRaised) {
#ifdef FE_OVERFLOW
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(SixBytes(TextToReal("1e4998")), "00 00 00 00 00 00");
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW));
#else
  GTEST_SKIP() << "this processor's floating point has no overflow flag (WebAssembly has no flags at all)";
#endif
}

// Nothing the routines compute goes through the host's floating point, so
// none of its flags is raised, on any processor: a caller that has unmasked
// the inexact trap would otherwise be stopped.
TEST(CallersEnvironment, NoFlagOfTheHostsFloatingPointIsRaised) {
  for (std::size_t i = 0; i < std::size(kCalls); ++i) {
    SCOPED_TRACE("call " + std::to_string(i));
    std::feclearexcept(FE_ALL_EXCEPT);
    CallIgnoringFailure(kCalls[i]);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  }
}

#if ZAVIT_X87_UNIT

using reference::x87::ControlWord;
using reference::x87::SetControlWord;
using reference::x87::SetStatusFlags;
using reference::x87::StatusFlags;

// Leaves the overflow, zero-divide and invalid flags set.
void RaiseStaleFlags() {
  volatile long double big = 0x1p16000L;
  volatile long double zero = 0.0L;
  volatile long double result = big * big;
  result = big / zero;
  result = zero / zero;
  (void)result;
}

// Every routine, on inputs whose results depend on precision and rounding.
std::string RunEverything() {
  std::string out;
  try {
    for (const char* text : {"1E-$A", "0.99995", "1.7e38", "3.14159265358979", "1e-38"})
      out += SixBytes(TextToReal(text)) + ";";
    out += SixBytes(CalculateInductance(TextToReal("10"), TextToReal("5"), TextToReal("5"))) + ";";
    out += SixBytes(CalculateInductance(TextToReal("1000"), TextToReal("100"), TextToReal("1"))) + ";";
    out += RealToText(TextToReal("0.99995"), 4, 4) + ";" + RealToText(TextToReal("1e19"), 4, 4) + ";";
    out += RealToText(TextToReal("38.79569385305"), 0, 18) + ";";
  } catch (const std::exception& failure) {
    out += failure.what();
  }
  return out;
}

struct CallerSetting {
  const char* name;
  std::uint16_t control_word;
  bool stale_flags;
};

TEST(CallersEnvironment, CallersSettingsChangeNoResultAndAreRestored) {
  const std::uint16_t original = ControlWord();
  const std::string expected = RunEverything();
  const CallerSetting settings[] = {
      {"round up, 53 bits", 0x0A7F, false},
      {"round down, 24 bits", 0x047F, false},
      {"toward zero, 64 bits, stale flags", 0x0F7F, true},
      {"nearest, 53 bits, stale flags", 0x027F, true},
  };
  for (const CallerSetting& s : settings) {
    SCOPED_TRACE(s.name);
    SetControlWord(s.control_word);
    if (s.stale_flags) RaiseStaleFlags();
    const std::string got = RunEverything();
    const std::uint16_t after = ControlWord();
    SetControlWord(original);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(after, s.control_word);
  }
}

// With the caller's zero-divide and invalid traps unmasked, a failure inside
// must neither trap there nor leave a pending trap for the caller's next step.
TEST(CallersEnvironment, FailuresLeaveNothingPendingForTheCaller) {
  const std::uint16_t original = ControlWord();
  const std::uint16_t unmasked = original & ~(kZeroDivideFlag | kInvalidFlag | kOverflowFlag);
  const std::function<void()> failing[] = {
      [] { CalculateInductance(TextToReal("10"), TextToReal("5"), Real48{}); },
      [] { CalculateInductance(TextToReal("10"), Real48{}, Real48{}); },
      [] { TextToReal("1.8e38"); },
      [] { TextToReal("1e4998"); },
  };
  for (const auto& call : failing) {
    SetControlWord(unmasked);
    try {
      call();
    } catch (const EMathError&) {
    }
    volatile long double x = 2.0L;
    x = x * x;  // traps here if a flag was left behind
    EXPECT_EQ(ControlWord(), unmasked);
    SetControlWord(original);
    EXPECT_EQ(x, 4.0L);
  }
}

// Whatever flags the caller had, it has them again after every call, whether
// the call returned or threw, and whether or not the call raised flags.
TEST(CallersEnvironment, CallersFlagsComeBackExactly) {
  const std::uint16_t callers_flags[] = {0, kInexactFlag, kOverflowFlag, kInvalidFlag | kZeroDivideFlag, kAllFlags};
  for (const std::uint16_t before : callers_flags) {
    for (std::size_t i = 0; i < std::size(kCalls); ++i) {
      SCOPED_TRACE("caller's flags " + std::to_string(before) + ", call " + std::to_string(i));
      SetStatusFlags(before);
      CallIgnoringFailure(kCalls[i]);
      EXPECT_EQ(StatusFlags(), before);
    }
  }
  SetStatusFlags(0);
}

#endif

}  // namespace
}  // namespace calc
