// SPDX-License-Identifier: MIT
// The whole calculate command without the window, on three texts: three
// scans, the formula and the result text. It gives a result text or one of
// the floating-point failures, nothing else.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/calc.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::uint16_t caller = fuzz::CallerControlWord(input.ConsumeIntegral<std::uint8_t>());
  const std::string n = input.ConsumeRandomLengthString(300);
  const std::string d = input.ConsumeRandomLengthString(300);
  const std::string b = input.ConsumeRemainingBytesAsString();
  fuzz::WithControlWord(caller, [&] {
    try {
      const calc::Real48 L = calc::CalculateInductance(calc::TextToReal(n), calc::TextToReal(d), calc::TextToReal(b));
      const std::string text = calc::RealToText(L, 4, 4);
      if (text.size() < 6 || text.size() > 255) fuzz::Fail("a result text of an impossible length");
    } catch (const calc::EMathError&) {
    }
  });
  return 0;
}
