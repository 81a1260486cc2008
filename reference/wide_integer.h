// SPDX-License-Identifier: MIT
// An unsigned 128-bit integer in two 64-bit words, with the operators of the
// compiler's own 128-bit type, for the processors whose compiler has none
// (32-bit ARM, say): there the exact model and the tests of the library's
// 128-bit helpers count with it. Written the plain way, for being right
// rather than fast: the product from 32-bit limbs, the quotient one bit at a
// time. Where the compiler has the type, a test holds this one against it.
//
//   (WideInteger{1} << 64) - 1                  -> 2^64 - 1
//   (WideInteger{1} << 64) / 3                  -> 0x5555555555555555, remainder 1
//   static_cast<std::uint64_t>(WideInteger{5} * (WideInteger{1} << 63))  -> 2^63
#pragma once

#include <cstdint>
#include <ios>
#include <ostream>

namespace reference::model {

class WideInteger {
 public:
  constexpr WideInteger() = default;
  // Implicit, as the built-in type converts from any smaller integer.
  constexpr WideInteger(std::uint64_t value) : high_(0), low_(value) {}  // NOLINT(google-explicit-constructor)
  constexpr WideInteger(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

  constexpr std::uint64_t High() const { return high_; }
  constexpr std::uint64_t Low() const { return low_; }
  // The low word, as a cast of the built-in type gives it.
  constexpr explicit operator std::uint64_t() const { return low_; }
  constexpr explicit operator bool() const { return (high_ | low_) != 0; }

  friend constexpr bool operator==(WideInteger a, WideInteger b) = default;
  friend constexpr bool operator<(WideInteger a, WideInteger b) {
    return a.high_ < b.high_ || (a.high_ == b.high_ && a.low_ < b.low_);
  }
  friend constexpr bool operator>(WideInteger a, WideInteger b) { return b < a; }
  friend constexpr bool operator<=(WideInteger a, WideInteger b) { return !(b < a); }
  friend constexpr bool operator>=(WideInteger a, WideInteger b) { return !(a < b); }

  friend constexpr WideInteger operator+(WideInteger a, WideInteger b) {
    const std::uint64_t low = a.low_ + b.low_;
    return {a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low};
  }
  friend constexpr WideInteger operator-(WideInteger a, WideInteger b) {
    return {a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_};
  }
  // Modulo 2^128: the limbs' products that fall below 2^128, column by column.
  friend constexpr WideInteger operator*(WideInteger a, WideInteger b) {
    const std::uint64_t x[4] = {a.low_ & 0xFFFFFFFF, a.low_ >> 32, a.high_ & 0xFFFFFFFF, a.high_ >> 32};
    const std::uint64_t y[4] = {b.low_ & 0xFFFFFFFF, b.low_ >> 32, b.high_ & 0xFFFFFFFF, b.high_ >> 32};
    std::uint64_t limb[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
      std::uint64_t carry = 0;
      for (int j = 0; i + j < 4; ++j) {
        // Below 2^64: (2^32 - 1)^2 + 2 (2^32 - 1).
        const std::uint64_t sum = x[i] * y[j] + limb[i + j] + carry;
        limb[i + j] = sum & 0xFFFFFFFF;
        carry = sum >> 32;
      }
    }
    return {(limb[3] << 32) | limb[2], (limb[1] << 32) | limb[0]};
  }
  friend constexpr WideInteger operator&(WideInteger a, WideInteger b) { return {a.high_ & b.high_, a.low_ & b.low_}; }
  friend constexpr WideInteger operator|(WideInteger a, WideInteger b) { return {a.high_ | b.high_, a.low_ | b.low_}; }
  // Counts from 0 to 127, as for the built-in type.
  friend constexpr WideInteger operator<<(WideInteger a, int count) {
    if (count == 0) return a;
    if (count >= 64) return {a.low_ << (count - 64), 0};
    return {(a.high_ << count) | (a.low_ >> (64 - count)), a.low_ << count};
  }
  friend constexpr WideInteger operator>>(WideInteger a, int count) {
    if (count == 0) return a;
    if (count >= 64) return {0, a.high_ >> (count - 64)};
    return {a.high_ >> count, (a.low_ >> count) | (a.high_ << (64 - count))};
  }

  constexpr WideInteger& operator>>=(int count) { return *this = *this >> count; }
  constexpr WideInteger& operator++() { return *this = *this + 1; }
  constexpr WideInteger& operator--() { return *this = *this - 1; }

  friend std::ostream& operator<<(std::ostream& out, WideInteger a) {
    const std::ios_base::fmtflags flags = out.flags();
    out << std::hex << "0x" << a.high_ << ":" << a.low_;
    out.flags(flags);
    return out;
  }

 private:
  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

struct WideQuotient {
  WideInteger quotient;
  WideInteger remainder;
};

// Long division in base 2: each bit of a, from the top, comes down into the
// remainder, and b is taken away wherever it fits. The remainder never
// exceeds a >> bit, so no shift loses a bit of it. Needs a b other than 0,
// as the built-in type does.
constexpr WideQuotient DivideWide(WideInteger a, WideInteger b) {
  WideInteger quotient, remainder;
  for (int bit = 127; bit >= 0; --bit) {
    remainder = (remainder << 1) | ((a >> bit).Low() & 1);
    const bool fits = remainder >= b;
    quotient = (quotient << 1) | std::uint64_t{fits};
    if (fits) remainder = remainder - b;
  }
  return {quotient, remainder};
}

constexpr WideInteger operator/(WideInteger a, WideInteger b) { return DivideWide(a, b).quotient; }
constexpr WideInteger operator%(WideInteger a, WideInteger b) { return DivideWide(a, b).remainder; }

}  // namespace reference::model
