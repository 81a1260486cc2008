#include "calc/inductance.h"

#include "calc/fp_error.h"
#include "calc/x87_environment.h"

namespace calc {
namespace {

// 0.0126 as a six-byte real: 0.012600000000006162...
constexpr Real48 kTurnsConstant = {{0x7A, 0x7F, 0xFB, 0x3A, 0x70, 0x4E}};
// The extended value nearest to 0.785, which stands for pi / 4.
constexpr long double kAreaFactor = 0xc.8f5c28f5c28f5c3p-4L;

}  // namespace

Real48 CalculateInductance(Real48 N, Real48 D, Real48 B) {
  const X87Environment environment;
  const long double n = Fenced(Widen(N));
  const long double d = Fenced(Widen(D));
  const long double b = Fenced(Widen(B));

  const Real48 area = Narrow(Fenced((d * d) * kAreaFactor));

  const long double ratio = (d * d) / (b * b);
  const std::uint16_t flags = X87Environment::Flags(ratio);
  if (flags & kInvalidFlag) throw EInvalidOp();
  if (flags & kZeroDivideFlag) throw EZeroDivide();
  const Real48 root = Narrow(Fenced(SquareRoot(ratio + 1.0L)));

  const long double numerator = Widen(area) * ((n * n) * Widen(kTurnsConstant));
  const long double denominator = Widen(root) * b;
  return Narrow(Fenced(numerator / denominator));
}

}  // namespace calc
