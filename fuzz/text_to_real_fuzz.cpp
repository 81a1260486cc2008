// SPDX-License-Identifier: MIT
// TextToReal on any bytes: the six bytes, or EOverflow and nothing else, that
// the exact model gives (reference/exact_model.h), and the same whatever
// floating-point environment the caller left.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/fp_error.h"
#include "calc/text_to_real.h"
#include "click.h"
#include "exact_model.h"
#include "fuzz_support.h"

namespace {

// The six bytes, or the failure's message.
std::string Scan(calc::Real48 (*text_to_real)(std::string_view), std::string_view text) {
  try {
    return reference::SixBytes(text_to_real(text));
  } catch (const calc::EOverflow& failure) {
    return failure.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const fuzz::Environment caller = fuzz::CallersEnvironment(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string plain, with_caller;
  fuzz::WithEnvironment(fuzz::kPlainEnvironment, [&] { plain = Scan(calc::TextToReal, text); });
  fuzz::WithEnvironment(caller, [&] { with_caller = Scan(calc::TextToReal, text); });
  if (plain != with_caller) fuzz::Fail("the caller's environment changed the result");
  if (plain != Scan(reference::model::TextToReal, text)) fuzz::Fail("the library and the exact model differ");
  return 0;
}
