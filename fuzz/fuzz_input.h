// SPDX-License-Identifier: MIT
// A fuzz target's input taken apart as libFuzzer's FuzzedDataProvider takes
// it, so that the seeds mean the same to a target built with libFuzzer and
// to one built with the replay driver (replay_main.cpp) by any compiler:
// integers from the end of the input, texts from its front.
//
//   on the bytes 5 \ \ x \ y 07:
//   ConsumeIntegral<std::uint8_t>()  -> 7 (the last byte)
//   ConsumeRandomLengthString(300)   -> "5\x" (a doubled backslash is one,
//                                       a backslash before "y" ends it)
//   ConsumeRemainingBytesAsString()  -> ""
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace fuzz {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // An integer from min to max, made of up to as many bytes as T has, taken
  // from the end (the last byte first) while the range needs them; min when
  // nothing is left.
  template <class T>
  T ConsumeIntegralInRange(T min, T max) {
    const std::uint64_t range = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
    std::uint64_t result = 0;
    for (std::size_t bits = 0; bits < 8 * sizeof(T) && (range >> bits) != 0 && size_ != 0; bits += 8)
      result = (result << 8) | data_[--size_];
    if (range != std::numeric_limits<std::uint64_t>::max()) result %= range + 1;
    return static_cast<T>(static_cast<std::uint64_t>(min) + result);
  }

  template <class T>
  T ConsumeIntegral() {
    return ConsumeIntegralInRange(std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
  }

  // Up to max_length characters from the front: a backslash followed by a
  // backslash stands for one, followed by anything else it ends the text
  // (and both are used up).
  std::string ConsumeRandomLengthString(std::size_t max_length) {
    std::string text;
    while (text.size() < max_length && size_ != 0) {
      char next = Take();
      if (next == '\\' && size_ != 0) {
        next = Take();
        if (next != '\\') break;
      }
      text += next;
    }
    return text;
  }

  std::string ConsumeRemainingBytesAsString() {
    std::string text(reinterpret_cast<const char*>(data_), size_);
    data_ += size_;
    size_ = 0;
    return text;
  }

 private:
  char Take() {
    --size_;
    return static_cast<char>(*data_++);
  }

  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace fuzz
