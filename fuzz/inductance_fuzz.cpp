// SPDX-License-Identifier: MIT
// CalculateInductance on any eighteen bytes: it returns, or throws one of the
// three floating-point failures, and hands the caller's control word back.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "calc/fp_error.h"
#include "calc/inductance.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 19) return 0;
  calc::Real48 inputs[3];
  for (int i = 0; i < 3; ++i) std::memcpy(inputs[i].bytes.data(), data + 6 * i, 6);
  fuzz::WithControlWord(fuzz::CallerControlWord(data[18]), [&] {
    try {
      calc::CalculateInductance(inputs[0], inputs[1], inputs[2]);
    } catch (const calc::EOverflow&) {
    } catch (const calc::EZeroDivide&) {
    } catch (const calc::EInvalidOp&) {
    }
  });
  return 0;
}
