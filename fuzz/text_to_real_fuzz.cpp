// SPDX-License-Identifier: MIT
// TextToReal on any bytes: it returns, or throws EOverflow and nothing else,
// and gives the same bits whatever control word the caller left.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calc/fp_error.h"
#include "calc/text_to_real.h"
#include "fuzz_support.h"

namespace {

// The six bytes, or a marker for the overflow failure.
std::uint64_t Scan(std::string_view text) {
  try {
    const calc::Real48 value = calc::TextToReal(text);
    std::uint64_t bits = 0;
    for (int i = 5; i >= 0; --i) bits = (bits << 8) | value.bytes[i];
    return bits;
  } catch (const calc::EOverflow&) {
    return ~std::uint64_t{0};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint16_t caller = fuzz::CallerControlWord(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::uint64_t plain = 0, with_caller = 0;
  fuzz::WithControlWord(calc::x87::kControlWord, [&] { plain = Scan(text); });
  fuzz::WithControlWord(caller, [&] { with_caller = Scan(text); });
  if (plain != with_caller) fuzz::Fail("the caller's control word changed the result");
  return 0;
}
