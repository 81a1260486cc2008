// SPDX-License-Identifier: MIT
// The whole calculate command without the window, on three texts: three
// scans, the formula and the result text, in the caller's floating-point
// environment. It gives a result text or one of the floating-point failures,
// nothing else, and what the exact model gives (reference/exact_model.h):
// the same six bytes of N, D, B and L and the same result text, as the
// window shows it and with all 18 decimals, or the same failure.
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/calc.h"
#include "click.h"
#include "exact_model.h"
#include "fuzz_input.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const fuzz::Environment caller = fuzz::CallersEnvironment(input.ConsumeIntegral<std::uint8_t>());
  const std::string n = input.ConsumeRandomLengthString(300);
  const std::string d = input.ConsumeRandomLengthString(300);
  const std::string b = input.ConsumeRemainingBytesAsString();
  std::string shown, all_digits;
  fuzz::WithEnvironment(caller, [&] {
    try {
      const calc::Real48 L = calc::CalculateInductance(calc::TextToReal(n), calc::TextToReal(d), calc::TextToReal(b));
      const std::string text = calc::RealToText(L, 4, 4);
      if (text.size() < 6 || text.size() > 255) fuzz::Fail("a result text of an impossible length");
    } catch (const calc::EMathError&) {
    }
    shown = reference::Click(reference::kLibrary, n, d, b);
    all_digits = reference::Click(reference::kLibrary, n, d, b, 0, calc::kMaxDecimals);
  });
  if (shown != reference::Click(reference::kExactModel, n, d, b) ||
      all_digits != reference::Click(reference::kExactModel, n, d, b, 0, calc::kMaxDecimals))
    fuzz::Fail("the library and the exact model differ");
  return 0;
}
