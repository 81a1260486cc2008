// SPDX-License-Identifier: MIT
// CalculateInductance on any eighteen bytes: the six bytes of L, or the one
// of the three floating-point failures, that the exact model gives
// (reference/exact_model.h), and the caller's floating-point environment
// handed back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "calc/fp_error.h"
#include "calc/inductance.h"
#include "click.h"
#include "exact_model.h"
#include "fuzz_support.h"

namespace {

// L's six bytes, or the failure's message.
std::string Formula(calc::Real48 (*calculate)(calc::Real48, calc::Real48, calc::Real48), const calc::Real48 (&in)[3]) {
  try {
    return reference::SixBytes(calculate(in[0], in[1], in[2]));
  } catch (const calc::EMathError& failure) {
    return failure.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 19) return 0;
  calc::Real48 inputs[3];
  for (int i = 0; i < 3; ++i) std::memcpy(inputs[i].bytes.data(), data + 6 * i, 6);
  std::string library;
  fuzz::WithEnvironment(fuzz::CallersEnvironment(data[18]),
                        [&] { library = Formula(calc::CalculateInductance, inputs); });
  if (library != Formula(reference::model::CalculateInductance, inputs))
    fuzz::Fail("the library and the exact model differ");
  return 0;
}
