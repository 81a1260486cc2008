// SPDX-License-Identifier: MIT
// The exception flags of the extended arithmetic, numbered as the x87 status
// word numbers them, so that the tests compare them with the unit's directly.
#pragma once

#include <cstdint>

namespace calc {

inline constexpr std::uint16_t kInvalidFlag = 0x01;
inline constexpr std::uint16_t kDenormalFlag = 0x02;
inline constexpr std::uint16_t kZeroDivideFlag = 0x04;
inline constexpr std::uint16_t kOverflowFlag = 0x08;
inline constexpr std::uint16_t kUnderflowFlag = 0x10;
inline constexpr std::uint16_t kInexactFlag = 0x20;
inline constexpr std::uint16_t kAllFlags = 0x3F;

}  // namespace calc
