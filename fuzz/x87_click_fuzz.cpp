// SPDX-License-Identifier: MIT
// The library against the same click on the x87 unit (reference/
// x87_click.h) on the same input: three texts through TextToReal,
// CalculateInductance and RealToText, and six bytes of their own through
// RealToText. Each step must give the same bits, the same failure and the
// same text on both. Built only where the unit is.
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/calc.h"
#include "fuzz_input.h"
#include "fuzz_support.h"
#include "x87_click.h"

namespace {

std::string Bytes(calc::Real48 value) { return std::string(value.bytes.begin(), value.bytes.end()); }

template <class Call>
std::string Outcome(Call&& call) {
  try {
    return call();
  } catch (const calc::EMathError& failure) {
    return failure.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  calc::Real48 own{};
  for (auto& byte : own.bytes) byte = input.ConsumeIntegral<std::uint8_t>();
  const int width = input.ConsumeIntegralInRange(-10, 40);
  const int decimals = input.ConsumeIntegralInRange(-2, 20);
  const std::string texts[3] = {input.ConsumeRandomLengthString(300), input.ConsumeRandomLengthString(300),
                                input.ConsumeRemainingBytesAsString()};

  const auto click = [&](const reference::ClickRoutines& routines) {
    std::string out;
    calc::Real48 values[3] = {};
    for (int i = 0; i < 3; ++i) {
      out += Outcome([&] {
               values[i] = routines.text_to_real(texts[i]);
               return Bytes(values[i]);
             }) +
             "|";
    }
    out += Outcome([&] {
      const calc::Real48 L = routines.calculate_inductance(values[0], values[1], values[2]);
      return Bytes(L) + "|" + routines.real_to_text(L, 4, 4) + "|" + routines.real_to_text(L, width, decimals);
    });
    return out + "|" + routines.real_to_text(own, width, decimals);
  };
  if (click(reference::kX87Click) != click(reference::kLibrary))
    fuzz::Fail("the library and the click on the unit differ");
  return 0;
}
