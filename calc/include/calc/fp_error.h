// SPDX-License-Identifier: MIT
// The three floating-point failures of the calculation. Each is raised where it
// occurs and caught only by the application's event loop, which shows what().
#pragma once

#include <exception>

namespace calc {

class EMathError : public std::exception {};

class EInvalidOp final : public EMathError {
 public:
  const char* what() const noexcept override { return "Invalid floating point operation"; }
};

class EZeroDivide final : public EMathError {
 public:
  const char* what() const noexcept override { return "Floating point division by zero"; }
};

class EOverflow final : public EMathError {
 public:
  const char* what() const noexcept override { return "Floating point overflow"; }
};

}  // namespace calc
