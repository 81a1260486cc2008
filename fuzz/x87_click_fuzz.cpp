// SPDX-License-Identifier: MIT
// The library against the same click on the x87 unit (tests/calc/x87_click.h)
// on the same input: three texts through TextToReal, CalculateInductance and
// RealToText, and six bytes of their own through RealToText. Each step must
// give the same bits, the same failure and the same text on both.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/calc.h"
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
  FuzzedDataProvider input(data, size);
  calc::Real48 own{};
  for (auto& byte : own.bytes) byte = input.ConsumeIntegral<std::uint8_t>();
  const int width = input.ConsumeIntegralInRange(-10, 40);
  const int decimals = input.ConsumeIntegralInRange(-2, 20);
  const std::string texts[3] = {input.ConsumeRandomLengthString(300), input.ConsumeRandomLengthString(300),
                                input.ConsumeRemainingBytesAsString()};

  const auto click = [&](auto text_to_real, auto calculate, auto real_to_text) {
    std::string out;
    calc::Real48 values[3] = {};
    for (int i = 0; i < 3; ++i) {
      out += Outcome([&] {
               values[i] = text_to_real(texts[i]);
               return Bytes(values[i]);
             }) +
             "|";
    }
    out += Outcome([&] {
      const calc::Real48 L = calculate(values[0], values[1], values[2]);
      return Bytes(L) + "|" + real_to_text(L, 4, 4) + "|" + real_to_text(L, width, decimals);
    });
    return out + "|" + real_to_text(own, width, decimals);
  };
  const std::string on_the_unit = click(calc::x87::TextToReal, calc::x87::CalculateInductance, calc::x87::RealToText);
  const std::string library = click(calc::TextToReal, calc::CalculateInductance, calc::RealToText);
  if (on_the_unit != library) fuzz::Fail("the library and the click on the unit differ");
  return 0;
}
