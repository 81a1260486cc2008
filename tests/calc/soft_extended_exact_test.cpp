// SPDX-License-Identifier: MIT
// The software extended arithmetic against an exact reference that needs no
// floating-point unit, so that it runs on every processor. The reference
// holds each operation's exact result in integers of any size (a sum or a
// product as n * 2^e, a quotient as two such numbers, a root as the number
// under it) and has one slow routine that rounds it to the format, asking of
// the exact result only how it compares with k * 2^e. It shares no code with
// the library, which it knows only through the bits of calc::Extended.
//
// The cases sit where rounding faults hide: exact ties and one unit either
// side, carries into the next binade and up to infinity, denormal results and
// the smallest normal, ones far below the kept bits, the remainders of divide
// and square root, signed zeros and negative operands of the compares, the
// denormal flag beside zeros and infinities, which NaN of two comes out, and
// the default NaN; then seeded random operands over the whole range.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <compare>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "calc/exception_flags.h"
#include "calc/extended.h"
#include "calc/soft_extended.h"
#include "operands.h"

namespace calc {
namespace {

// ---------------------------------------------------------------------------
// Natural numbers of any size.

// A non-negative integer, least significant 32-bit limb first, with no zero
// limb at the top (zero has no limbs).
class Natural {
 public:
  Natural() = default;
  explicit Natural(std::uint64_t value)
      : limbs_{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)} {
    Trim();
  }

  bool IsZero() const { return limbs_.empty(); }
  // The number of bits up to the highest 1; 0 for zero.
  int BitLength() const {
    return limbs_.empty() ? 0 : 32 * static_cast<int>(limbs_.size() - 1) + std::bit_width(limbs_.back());
  }
  bool IsOdd() const { return !limbs_.empty() && (limbs_[0] & 1); }
  // The low 64 bits.
  std::uint64_t Low64() const {
    std::uint64_t value = 0;
    for (std::size_t i = std::min<std::size_t>(limbs_.size(), 2); i-- > 0;) value = (value << 32) | limbs_[i];
    return value;
  }

  // Returns this times 2^count, count >= 0.
  Natural ShiftedLeft(int count) const {
    if (IsZero() || count == 0) return *this;
    Natural result;
    result.limbs_.assign(count / 32, 0);
    const int bits = count % 32;
    std::uint32_t carry = 0;
    for (const std::uint32_t limb : limbs_) {
      result.limbs_.push_back(bits == 0 ? limb : (limb << bits) | carry);
      carry = bits == 0 ? 0 : limb >> (32 - bits);
    }
    if (carry) result.limbs_.push_back(carry);
    return result;
  }

  friend Natural operator+(const Natural& a, const Natural& b) {
    Natural sum;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < std::max(a.limbs_.size(), b.limbs_.size()); ++i) {
      carry += std::uint64_t{a.Limb(i)} + b.Limb(i);
      sum.limbs_.push_back(static_cast<std::uint32_t>(carry));
      carry >>= 32;
    }
    if (carry) sum.limbs_.push_back(static_cast<std::uint32_t>(carry));
    return sum;
  }

  // Needs a >= b.
  friend Natural operator-(const Natural& a, const Natural& b) {
    Natural difference;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      std::int64_t limb = std::int64_t{a.Limb(i)} - b.Limb(i) - borrow;
      borrow = limb < 0;
      if (borrow) limb += std::int64_t{1} << 32;
      difference.limbs_.push_back(static_cast<std::uint32_t>(limb));
    }
    difference.Trim();
    return difference;
  }

  friend Natural operator*(const Natural& a, const Natural& b) {
    if (a.IsZero() || b.IsZero()) return Natural();
    Natural product;
    product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
        carry += std::uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j];
        product.limbs_[i + j] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
      }
      product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    product.Trim();
    return product;
  }

  friend std::strong_ordering operator<=>(const Natural& a, const Natural& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    }
    return std::strong_ordering::equal;
  }

 private:
  std::uint32_t Limb(std::size_t i) const { return i < limbs_.size() ? limbs_[i] : 0; }
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
};

// n * 2^e.
struct Dyadic {
  Natural n;
  int e = 0;
};

Dyadic PowerOfTwo(int e) { return {Natural(1), e}; }
Dyadic operator*(const Dyadic& a, const Dyadic& b) { return {a.n * b.n, a.e + b.e}; }

std::strong_ordering Compare(const Dyadic& a, const Dyadic& b) {
  const int e = std::min(a.e, b.e);
  return a.n.ShiftedLeft(a.e - e) <=> b.n.ShiftedLeft(b.e - e);
}

// ---------------------------------------------------------------------------
// Exact results and the one routine that rounds them.

// A positive real number, known through how it compares with any n * 2^e.
using Real = std::function<std::strong_ordering(const Dyadic&)>;

Real Exactly(const Dyadic& x) {
  return [x](const Dyadic& y) { return Compare(x, y); };
}
// a / b compares with y as a compares with y * b.
Real QuotientOf(const Dyadic& a, const Dyadic& b) {
  return [a, b](const Dyadic& y) { return Compare(a, y * b); };
}
// The root of a compares with y as a compares with y^2.
Real RootOf(const Dyadic& a) {
  return [a](const Dyadic& y) { return Compare(a, y * y); };
}

// The format's limits, as unbiased exponents of the leading bit.
constexpr int kBias = 16383;
constexpr int kMinNormal = -16382;
constexpr int kMaxNormal = 16383;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

Extended Bits(int sign_exponent, std::uint64_t significand) {
  return {significand, static_cast<std::uint16_t>(sign_exponent)};
}
Extended Infinity(bool negative) { return Bits(negative ? 0xFFFF : 0x7FFF, kTopBit); }
Extended Zero(bool negative) { return Bits(negative ? 0x8000 : 0, 0); }
const Extended kDefaultNaN = Bits(0xFFFF, 0xC000000000000000);

// x rounded to the nearest multiple of 2^q, ties to the even multiple, as
// that multiple's count of 2^q; `exact` says whether it was one already.
// Needs x < 2^(q + 64).
Natural NearestUnits(const Real& x, int q, bool& exact) {
  std::uint64_t units = 0;  // the largest count with units * 2^q <= x, bit by bit
  for (int bit = 63; bit >= 0; --bit) {
    const std::uint64_t candidate = units | (std::uint64_t{1} << bit);
    if (x({Natural(candidate), q}) >= 0) units = candidate;
  }
  exact = x({Natural(units), q}) == 0;
  const Natural twice_plus_one = Natural(units).ShiftedLeft(1) + Natural(1);
  const std::strong_ordering against_half = x({twice_plus_one, q - 1});
  const bool up = against_half > 0 || (against_half == 0 && (units & 1));
  return Natural(units) + Natural(up ? 1 : 0);
}

// Rounds a positive exact result to the format: 64 significant bits, nearest
// even; below the normals at the denormals' own precision, 2^-16445, with
// underflow when the result is tiny and inexact, tininess being judged after
// rounding (on the value rounded to 64 bits as if the exponent had no lower
// bound); beyond the largest normal an infinity, with overflow and inexact.
// `binade` is a first guess at floor(log2 x).
Outcome Round(bool negative, const Real& x, int binade) {
  while (x(PowerOfTwo(binade)) < 0) --binade;
  while (x(PowerOfTwo(binade + 1)) >= 0) ++binade;
  bool exact_at_64_bits;
  const Natural unbounded = NearestUnits(x, binade - 63, exact_at_64_bits);
  const bool tiny = Compare({unbounded, binade - 63}, PowerOfTwo(kMinNormal)) < 0;

  int q = std::max(binade, kMinNormal) - 63;  // the last kept bit: 2^-16445 for the denormals
  bool exact;
  Natural units = NearestUnits(x, q, exact);
  Outcome outcome;
  if (!exact) outcome.flags |= kInexactFlag;
  if (!exact && tiny) outcome.flags |= kUnderflowFlag;
  if (units.BitLength() == 65) {  // rounded up to the next power of two
    units = Natural(kTopBit);
    ++q;
  }
  const bool normal = units.BitLength() == 64;
  if (normal && q + 63 > kMaxNormal) return {Infinity(negative), kOverflowFlag | kInexactFlag};
  const int field = normal ? q + 63 + kBias : 0;
  outcome.value = Bits((negative ? 0x8000 : 0) | field, units.Low64());
  return outcome;
}

// ---------------------------------------------------------------------------
// The operations, on the operands the format defines (no exponent without
// its integer bit).

enum class Kind { kZero, kFinite, kInfinity, kNaN };

struct Operand {
  Kind kind;
  bool negative;
  bool denormal;
  Dyadic magnitude;  // for kFinite
};

Operand Decode(Extended value) {
  const bool negative = value.sign_exponent >> 15;
  const int field = value.sign_exponent & 0x7FFF;
  if (field == 0x7FFF) return {value.significand == kTopBit ? Kind::kInfinity : Kind::kNaN, negative, false, {}};
  if (field == 0 && value.significand == 0) return {Kind::kZero, negative, false, {}};
  return {Kind::kFinite, negative, field == 0, {Natural(value.significand), std::max(field, 1) - kBias - 63}};
}

std::uint16_t DenormalFlag(const Operand& a, const Operand& b) { return a.denormal || b.denormal ? kDenormalFlag : 0; }

int BinadeOf(const Dyadic& x) { return x.n.BitLength() - 1 + x.e; }

Outcome WithFlags(Outcome outcome, std::uint16_t flags) {
  outcome.flags |= flags;
  return outcome;
}

// An operation with a NaN operand gives that NaN, made quiet, as the unit
// does. Of two NaNs: a quiet one rather than a signalling one, whatever their
// payloads; of two alike, the larger significand; of equal significands, the
// positive one. Any signalling NaN is an invalid operation.
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

Outcome ModelNaN(Extended a, Extended b) {
  const auto is_nan = [](Extended v) { return Decode(v).kind == Kind::kNaN; };
  const auto signals = [&](Extended v) { return is_nan(v) && !(v.significand & kQuietBit); };
  const std::uint16_t flags = signals(a) || signals(b) ? kInvalidFlag : 0;
  Extended chosen = a;
  if (!is_nan(a)) {
    chosen = b;
  } else if (is_nan(b)) {
    if (signals(a) != signals(b)) {
      chosen = signals(a) ? b : a;
    } else if (a.significand != b.significand) {
      chosen = a.significand > b.significand ? a : b;
    } else {
      chosen = a.sign_exponent >> 15 ? b : a;
    }
  }
  return {Bits(chosen.sign_exponent, chosen.significand | kQuietBit), flags};
}

bool EitherIsNaN(Extended a, Extended b) { return Decode(a).kind == Kind::kNaN || Decode(b).kind == Kind::kNaN; }

Outcome ModelAdd(Extended a, Extended b) {
  if (EitherIsNaN(a, b)) return ModelNaN(a, b);
  const Operand x = Decode(a), y = Decode(b);
  const std::uint16_t flags = DenormalFlag(x, y);
  if (x.kind == Kind::kInfinity && y.kind == Kind::kInfinity && x.negative != y.negative)
    return {kDefaultNaN, kInvalidFlag};
  if (x.kind == Kind::kInfinity) return {Infinity(x.negative), flags};
  if (y.kind == Kind::kInfinity) return {Infinity(y.negative), flags};
  // Both at the exponent of the lower one, as signed integers.
  const int e = x.kind == Kind::kZero   ? y.magnitude.e
                : y.kind == Kind::kZero ? x.magnitude.e
                                        : std::min(x.magnitude.e, y.magnitude.e);
  const Natural p = x.magnitude.n.ShiftedLeft(x.magnitude.e - e), r = y.magnitude.n.ShiftedLeft(y.magnitude.e - e);
  Natural sum;
  bool negative;
  if (x.negative == y.negative) {
    sum = p + r;
    negative = x.negative;
  } else if (p >= r) {
    sum = p - r;
    negative = x.negative;
  } else {
    sum = r - p;
    negative = y.negative;
  }
  // An exact zero is +0, unless both operands were -0.
  if (sum.IsZero()) return {Zero(x.negative && y.negative), flags};
  const Dyadic exact{sum, e};
  return WithFlags(Round(negative, Exactly(exact), BinadeOf(exact)), flags);
}

Outcome ModelMultiply(Extended a, Extended b) {
  if (EitherIsNaN(a, b)) return ModelNaN(a, b);
  const Operand x = Decode(a), y = Decode(b);
  const bool negative = x.negative != y.negative;
  if ((x.kind == Kind::kInfinity && y.kind == Kind::kZero) || (x.kind == Kind::kZero && y.kind == Kind::kInfinity))
    return {kDefaultNaN, kInvalidFlag};
  const std::uint16_t flags = DenormalFlag(x, y);
  if (x.kind == Kind::kInfinity || y.kind == Kind::kInfinity) return {Infinity(negative), flags};
  if (x.kind == Kind::kZero || y.kind == Kind::kZero) return {Zero(negative), flags};
  const Dyadic exact = x.magnitude * y.magnitude;
  return WithFlags(Round(negative, Exactly(exact), BinadeOf(exact)), flags);
}

Outcome ModelDivide(Extended a, Extended b) {
  if (EitherIsNaN(a, b)) return ModelNaN(a, b);
  const Operand x = Decode(a), y = Decode(b);
  const bool negative = x.negative != y.negative;
  if ((x.kind == Kind::kInfinity && y.kind == Kind::kInfinity) || (x.kind == Kind::kZero && y.kind == Kind::kZero))
    return {kDefaultNaN, kInvalidFlag};
  // A finite dividend over zero: only the zero-divide flag, even for a denormal.
  if (y.kind == Kind::kZero && x.kind == Kind::kFinite) return {Infinity(negative), kZeroDivideFlag};
  const std::uint16_t flags = DenormalFlag(x, y);
  if (x.kind == Kind::kInfinity) return {Infinity(negative), flags};
  if (y.kind == Kind::kInfinity || x.kind == Kind::kZero) return {Zero(negative), flags};
  return WithFlags(Round(negative, QuotientOf(x.magnitude, y.magnitude), BinadeOf(x.magnitude) - BinadeOf(y.magnitude)),
                   flags);
}

Outcome ModelSquareRoot(Extended a) {
  if (EitherIsNaN(a, a)) return ModelNaN(a, a);
  const Operand x = Decode(a);
  if (x.kind == Kind::kZero) return {a, 0};  // -0 stays -0
  if (x.negative) return {kDefaultNaN, kInvalidFlag};
  if (x.kind == Kind::kInfinity) return {a, 0};
  const std::uint16_t flags = x.denormal ? kDenormalFlag : 0;
  return WithFlags(Round(false, RootOf(x.magnitude), BinadeOf(x.magnitude) / 2), flags);
}

// To the nearest integer, ties to even; the sign stays, also on a zero.
Outcome ModelRoundToInteger(Extended a) {
  if (EitherIsNaN(a, a)) return ModelNaN(a, a);
  const Operand x = Decode(a);
  if (x.kind != Kind::kFinite) return {a, 0};
  const std::uint16_t flags = x.denormal ? kDenormalFlag : 0;
  bool exact = true;
  const Natural integer =
      x.magnitude.e >= 0 ? x.magnitude.n.ShiftedLeft(x.magnitude.e) : NearestUnits(Exactly(x.magnitude), 0, exact);
  const std::uint16_t inexact = exact ? 0 : kInexactFlag;
  if (integer.IsZero()) return {Zero(x.negative), static_cast<std::uint16_t>(flags | inexact)};
  // An integer below 2^65 with at most 64 significant bits: packing it is exact.
  const Dyadic value{integer, 0};
  return WithFlags(Round(x.negative, Exactly(value), BinadeOf(value)), flags | inexact);
}

// The order of two values that are not NaNs: -0 and +0 are equal.
std::strong_ordering Order(const Operand& x, const Operand& y) {
  const auto sign = [](const Operand& o) { return o.kind == Kind::kZero ? 0 : o.negative ? -1 : 1; };
  if (sign(x) != sign(y)) return sign(x) <=> sign(y);
  if (sign(x) == 0) return std::strong_ordering::equal;
  std::strong_ordering magnitude = std::strong_ordering::equal;
  if (x.kind == Kind::kInfinity || y.kind == Kind::kInfinity) {
    magnitude = (x.kind == Kind::kInfinity) <=> (y.kind == Kind::kInfinity);
  } else {
    magnitude = Compare(x.magnitude, y.magnitude);
  }
  return sign(x) < 0 ? 0 <=> magnitude : magnitude;
}

// kSubtract is a - b as the library computes it: a + (-b).
enum class Operation { kAdd, kSubtract, kMultiply, kDivide, kSquareRoot, kRoundToInteger, kLessOrEqual };

constexpr const char* kNames[] = {"add", "subtract", "multiply", "divide", "sqrt", "round", "less or equal"};

Outcome Truth(bool truth, std::uint16_t flags) { return {Bits(0, truth), flags}; }

// The ordered compare: false against a NaN, which is an invalid operation.
Outcome ModelLessOrEqual(Extended a, Extended b) {
  const Operand x = Decode(a), y = Decode(b);
  if (x.kind == Kind::kNaN || y.kind == Kind::kNaN) return Truth(false, kInvalidFlag);
  return Truth(Order(x, y) <= 0, DenormalFlag(x, y));
}

Extended Negative(Extended value) { return Bits(value.sign_exponent ^ 0x8000, value.significand); }

Outcome InModel(Operation op, Extended a, Extended b) {
  switch (op) {
    case Operation::kAdd:
      return ModelAdd(a, b);
    case Operation::kSubtract:
      return ModelAdd(a, Negative(b));
    case Operation::kMultiply:
      return ModelMultiply(a, b);
    case Operation::kDivide:
      return ModelDivide(a, b);
    case Operation::kSquareRoot:
      return ModelSquareRoot(a);
    case Operation::kRoundToInteger:
      return ModelRoundToInteger(a);
    case Operation::kLessOrEqual:
      return ModelLessOrEqual(a, b);
  }
  return {};
}

Outcome InSoftware(Operation op, Extended a, Extended b) {
  soft::Flags flags;
  switch (op) {
    case Operation::kAdd:
      return {soft::Add(a, b, flags), flags.raised};
    case Operation::kSubtract:
      return {soft::Add(a, Negative(b), flags), flags.raised};
    case Operation::kMultiply:
      return {soft::Multiply(a, b, flags), flags.raised};
    case Operation::kDivide:
      return {soft::Divide(a, b, flags), flags.raised};
    case Operation::kSquareRoot:
      return {soft::SquareRoot(a, flags), flags.raised};
    case Operation::kRoundToInteger:
      return {soft::RoundToInteger(a, flags), flags.raised};
    case Operation::kLessOrEqual: {
      const bool truth = soft::LessOrEqual(a, b, flags);
      return Truth(truth, flags.raised);
    }
  }
  return {};
}

bool IsUnary(Operation op) { return op == Operation::kSquareRoot || op == Operation::kRoundToInteger; }

std::string Call(Operation op, Extended a, Extended b) {
  return std::string(kNames[static_cast<int>(op)]) + "(" + Text(a) + (IsUnary(op) ? "" : ", " + Text(b)) + ")";
}

// Compares the library with the model on a list of cases, reporting the first
// differences and their count.
struct Case {
  Operation op;
  Extended a, b;
};

void ExpectAgreement(const std::vector<Case>& cases) {
  int differences = 0;
  for (const Case& c : cases) {
    const Outcome model = InModel(c.op, c.a, c.b), library = InSoftware(c.op, c.a, c.b);
    if (model == library) continue;
    if (++differences <= 10)
      ADD_FAILURE() << Call(c.op, c.a, c.b) << ": model " << Text(model) << ", library " << Text(library);
  }
  EXPECT_EQ(differences, 0) << "of " << cases.size() << " cases";
}

// ---------------------------------------------------------------------------
// Hand-worked rows: both the model and the library must give them.

constexpr std::uint64_t kOnes = ~std::uint64_t{0};
constexpr std::uint16_t kOne = 0x3FFF;  // the exponent field of [1, 2)

struct Worked {
  Operation op;
  Extended a, b;
  Outcome expected;
  const char* why;
};

TEST(SoftExtendedExact, HandWorkedRows) {
  const Extended one = Bits(kOne, kTopBit), two = Bits(kOne + 1, kTopBit);
  const Extended largest = Bits(0x7FFE, kOnes), smallest_normal = Bits(1, kTopBit);
  const Extended infinity = Infinity(false), zero = Zero(false);
  const Extended quiet_small = Bits(0x7FFF, 0xC000000000000123), quiet_large = Bits(0x7FFF, 0xC000000000000456);
  const Extended signalling_small = Bits(0x7FFF, 0x8000000000000123);
  const Extended signalling_large = Bits(0x7FFF, 0x8000000000000789);  // made quiet, above quiet_large
  using enum Operation;
  const Worked rows[] = {
      {kAdd, one, Bits(kOne - 64, kTopBit), {one, kInexactFlag}, "1 + 2^-64: a tie, to the even 1"},
      {kAdd,
       Bits(kOne, kTopBit | 1),
       Bits(kOne - 64, kTopBit),
       {Bits(kOne, kTopBit | 2), kInexactFlag},
       "(1 + 2^-63) + 2^-64: a tie, up to the even neighbour"},
      {kAdd,
       one,
       Bits(kOne - 64, kTopBit | 1),
       {Bits(kOne, kTopBit | 1), kInexactFlag},
       "1 + 2^-64 + 2^-127: the sticky one, far below, breaks the tie upwards"},
      {kSubtract,
       one,
       Bits(kOne - 65, kTopBit | 1),
       {Bits(kOne - 1, kOnes), kInexactFlag},
       "1 - 2^-65 - 2^-128: just more than half a unit below 1"},
      {kSubtract, one, Bits(kOne - 65, kTopBit), {one, kInexactFlag}, "1 - 2^-65: a tie, to the even 1"},
      {kAdd,
       Bits(kOne, kOnes),
       Bits(kOne - 64, kTopBit),
       {two, kInexactFlag},
       "(2 - 2^-63) + 2^-64: a tie that carries into the next binade"},
      {kAdd,
       largest,
       Bits(0x7FFE - 64, kTopBit),
       {infinity, kOverflowFlag | kInexactFlag},
       "the largest normal and half its unit: a tie that carries to infinity"},
      {kAdd, largest, Bits(0x7FFE - 65, kOnes), {largest, kInexactFlag}, "just below that tie"},
      {kMultiply,
       largest,
       Bits(kOne, kTopBit | 1),
       {infinity, kOverflowFlag | kInexactFlag},
       "the largest normal times 1 + 2^-63: the rounding carry reaches infinity"},
      {kMultiply, largest, one, {largest, 0}, "exact at the top"},
      {kMultiply,
       smallest_normal,
       Bits(kOne - 1, kOnes),
       {smallest_normal, kUnderflowFlag | kInexactFlag},
       "2^-16382 (1 - 2^-64): a denormal tie that rounds up to the smallest normal, still tiny"},
      {kMultiply,
       Bits(0, kTopBit - 1),
       Bits(kOne, kTopBit | 1),
       {smallest_normal, kDenormalFlag | kInexactFlag},
       "2^-16382 (1 - 2^-126): tiny, but not after rounding to 64 bits"},
      {kMultiply,
       Bits(kOne - 1, 0xC000000000000001),
       Bits(1, kTopBit | 1),
       {Bits(0, 0x6000000000000001), kUnderflowFlag | kInexactFlag},
       "a denormal below its half unit, which 64 bits would round up to a tie"},
      {kMultiply,
       Bits(kOne - 1, 0x8000000000000004),
       Bits(1, kTopBit | 1),
       {Bits(0, 0x4000000000000003), kUnderflowFlag | kInexactFlag},
       "a denormal just above its half unit, whose excess lies beyond 64 bits"},
      {kMultiply,
       Bits(0, 1),
       Bits(kOne - 1, kTopBit),
       {zero, kDenormalFlag | kUnderflowFlag | kInexactFlag},
       "half the smallest denormal: a tie, to zero"},
      {kMultiply,
       Bits(0, 1),
       Bits(kOne - 1, kTopBit | 1),
       {Bits(0, 1), kDenormalFlag | kUnderflowFlag | kInexactFlag},
       "a little more than half the smallest denormal"},
      {kDivide,
       Bits(kOne, kTopBit | 3),
       Bits(kOne - 1, kOnes),
       {Bits(kOne, kTopBit | 4), kInexactFlag},
       "a quotient whose remainder is just above half a unit"},
      {kSquareRoot,
       two,
       {},
       {Bits(kOne, 0xB504F333F9DE6484), kInexactFlag},
       "sqrt 2: below half a unit, but not exact"},
      {kSquareRoot, Bits(kOne + 3, 0x9000000000000000), {}, {Bits(kOne + 1, 0xC000000000000000), 0}, "sqrt 9 = 3"},
      {kRoundToInteger, Bits(kOne + 1, 0xA000000000000000), {}, {two, kInexactFlag}, "2.5 to the even 2"},
      {kRoundToInteger, Bits(0xC000, 0xE000000000000000), {}, {Bits(0xC001, kTopBit), kInexactFlag}, "-3.5 to -4"},
      {kRoundToInteger, Bits(0xBFFE, kTopBit), {}, {Zero(true), kInexactFlag}, "-0.5 to -0"},
      {kRoundToInteger,
       Bits(kOne + 62, kOnes),
       {},
       {Bits(kOne + 63, kTopBit), kInexactFlag},
       "2^63 - 1/2, a tie that carries into the next binade"},
      {kAdd, infinity, Infinity(true), {kDefaultNaN, kInvalidFlag}, "infinity - infinity"},
      {kMultiply, zero, infinity, {kDefaultNaN, kInvalidFlag}, "0 times infinity"},
      {kDivide, Zero(true), zero, {kDefaultNaN, kInvalidFlag}, "0 / 0"},
      {kDivide, infinity, Infinity(true), {kDefaultNaN, kInvalidFlag}, "infinity / infinity"},
      {kSquareRoot, Bits(0xBFFF, kTopBit), {}, {kDefaultNaN, kInvalidFlag}, "sqrt -1"},
      {kSquareRoot, Zero(true), {}, {Zero(true), 0}, "sqrt -0 = -0"},
      {kAdd, Zero(true), Zero(true), {Zero(true), 0}, "-0 + -0 = -0"},
      {kAdd, one, Bits(0xBFFF, kTopBit), {zero, 0}, "1 - 1 = +0"},
      {kLessOrEqual, Zero(true), zero, {Bits(0, 1), 0}, "-0 <= +0"},
      {kLessOrEqual, zero, Zero(true), {Bits(0, 1), 0}, "+0 <= -0"},
      {kLessOrEqual, Bits(0xC000, kTopBit), Bits(0xBFFF, kTopBit), {Bits(0, 1), 0}, "-2 <= -1"},
      {kLessOrEqual, Bits(0xBFFF, kTopBit), Bits(0xC000, kTopBit), {Bits(0, 0), 0}, "-1 <= -2 is false"},
      {kLessOrEqual, Bits(0x8000, 2), Bits(0x8000, 1), {Bits(0, 1), kDenormalFlag}, "two negative denormals"},
      {kLessOrEqual, kDefaultNaN, one, {Bits(0, 0), kInvalidFlag}, "an ordered compare with a NaN"},
      {kLessOrEqual, kDefaultNaN, kDefaultNaN, {Bits(0, 0), kInvalidFlag}, "a quiet NaN is not <= itself"},
      // Signed zeros: a sum of zeros is -0 only when both are -0 (round to
      // nearest); an exact zero difference is +0.
      {kAdd, zero, zero, {zero, 0}, "+0 + +0 = +0"},
      {kAdd, zero, Zero(true), {zero, 0}, "+0 + -0 = +0"},
      {kAdd, Zero(true), zero, {zero, 0}, "-0 + +0 = +0"},
      {kSubtract, zero, zero, {zero, 0}, "+0 - +0 = +0"},
      {kSubtract, Zero(true), zero, {Zero(true), 0}, "-0 - +0 = -0"},
      {kSubtract, Zero(true), Zero(true), {zero, 0}, "-0 - -0 = +0"},
      {kAdd, Bits(0xBFFF, kTopBit), one, {zero, 0}, "-1 + 1 = +0"},
      {kSubtract, Bits(0x8000, 5), Bits(0x8000, 5), {zero, kDenormalFlag}, "a negative denormal less itself = +0"},
      {kAdd, Zero(true), Bits(0x8000, 5), {Bits(0x8000, 5), kDenormalFlag}, "-0 + a negative denormal"},
      {kAdd, Zero(true), Bits(0xBFFF, kTopBit), {Bits(0xBFFF, kTopBit), 0}, "-0 + -1 = -1"},
      // The denormal flag beside a zero divisor and an infinity: a finite
      // dividend over zero raises zero-divide alone; an infinity or a zero
      // with a denormal raises the denormal flag.
      {kDivide, Bits(0, 5), zero, {infinity, kZeroDivideFlag}, "a denormal / +0"},
      {kDivide, Bits(0x8000, 5), zero, {Infinity(true), kZeroDivideFlag}, "a negative denormal / +0"},
      {kDivide, Bits(0, kTopBit - 1), Zero(true), {Infinity(true), kZeroDivideFlag}, "the largest denormal / -0"},
      {kMultiply, infinity, Bits(0, 5), {infinity, kDenormalFlag}, "infinity times a denormal"},
      {kMultiply, Bits(0x8000, 5), infinity, {Infinity(true), kDenormalFlag}, "a negative denormal times infinity"},
      {kMultiply, zero, Bits(0, 5), {zero, kDenormalFlag}, "0 times a denormal"},
      {kAdd, Infinity(true), Bits(0, 5), {Infinity(true), kDenormalFlag}, "-infinity + a denormal"},
      {kDivide, infinity, Bits(0, 5), {infinity, kDenormalFlag}, "infinity / a denormal"},
      {kDivide, Bits(0, 5), infinity, {zero, kDenormalFlag}, "a denormal / infinity"},
      // Which NaN comes out: a quiet one before a signalling one, however
      // large the signalling one's payload; of two alike, the larger
      // significand; of equal ones, the positive.
      {kAdd, quiet_small, quiet_large, {quiet_large, 0}, "two quiet NaNs: the larger significand"},
      {kAdd, quiet_large, quiet_small, {quiet_large, 0}, "two quiet NaNs, the larger first"},
      {kMultiply, quiet_small, Negative(quiet_large), {Negative(quiet_large), 0}, "the larger, also when negative"},
      {kDivide, quiet_large, quiet_small, {quiet_large, 0}, "the larger as the dividend"},
      {kDivide, quiet_small, quiet_large, {quiet_large, 0}, "the larger as the divisor"},
      {kAdd, signalling_large, quiet_small, {quiet_small, kInvalidFlag}, "a quiet NaN before a signalling one"},
      {kMultiply,
       quiet_small,
       signalling_large,
       {quiet_small, kInvalidFlag},
       "a quiet NaN before a signalling one, second"},
      {kAdd,
       signalling_small,
       signalling_large,
       {Bits(0x7FFF, 0xC000000000000789), kInvalidFlag},
       "two signalling NaNs: the larger, made quiet"},
      {kAdd, Negative(quiet_small), quiet_small, {quiet_small, 0}, "equal significands: the positive"},
      {kDivide, quiet_small, Negative(quiet_small), {quiet_small, 0}, "equal significands: the positive, first"},
      {kAdd, one, signalling_small, {Bits(0x7FFF, 0xC000000000000123), kInvalidFlag}, "a number and a signalling NaN"},
      {kMultiply,
       Negative(quiet_small),
       Bits(0, 5),
       {Negative(quiet_small), 0},
       "a NaN and a denormal: no denormal flag"},
      {kSquareRoot,
       signalling_large,
       {},
       {Bits(0x7FFF, 0xC000000000000789), kInvalidFlag},
       "the root of a signalling NaN"},
      {kRoundToInteger, Negative(quiet_large), {}, {Negative(quiet_large), 0}, "a quiet NaN rounded"},
  };
  for (const Worked& row : rows) {
    SCOPED_TRACE(std::string(row.why) + ": " + Call(row.op, row.a, row.b));
    EXPECT_EQ(Text(InModel(row.op, row.a, row.b)), Text(row.expected)) << "the model";
    EXPECT_EQ(Text(InSoftware(row.op, row.a, row.b)), Text(row.expected)) << "the library";
  }
}

// ---------------------------------------------------------------------------
// Families of cases.

constexpr std::uint64_t kEdgeSignificands[] = {
    kTopBit, kTopBit | 1, kTopBit | 2, kTopBit | 3, kOnes, kOnes - 1, 0xC000000000000001, 0xAAAAAAAAAAAAAAAA,
};

// Field exponents at the bottom, in the middle and at the top of the range.
constexpr int kEdgeFields[] = {1, 2, 3, 63, 64, 65, kOne - 1, kOne, 0x7FFD, 0x7FFE};

Extended WithSign(bool negative, Extended value) { return negative ? Negative(value) : value; }

// Sums near half a unit of the larger operand, and one unit either side, with
// the smaller operand just at the kept bits or far below them (its ones then
// survive only as a sticky bit): ties both ways, carries into the next binade
// and to infinity, cancellations into the denormals.
TEST(SoftExtendedExact, SumsAtTiesAndCarries) {
  constexpr int kOffsets[] = {0, 1, 2, 62, 63, 64, 65, 66, 67, 100, 127, 128, 129, 200, 1000};
  constexpr std::uint64_t kSmallSignificands[] = {kTopBit, kTopBit | 1, kOnes, 0xC000000000000000};
  std::vector<Case> cases;
  for (const std::uint64_t a_significand : kEdgeSignificands) {
    for (const int field : kEdgeFields) {
      for (const int offset : kOffsets) {
        for (const std::uint64_t b_significand : kSmallSignificands) {
          const int b_field = field - offset;
          // Below the normals the smaller operand is the denormal it would be.
          const Extended b = b_field >= 1       ? Bits(b_field, b_significand)
                             : 1 - b_field < 64 ? Bits(0, b_significand >> (1 - b_field))
                                                : Bits(0, 1);
          for (const bool negative : {false, true}) {
            const Extended a = Bits(field, a_significand);
            cases.push_back({Operation::kAdd, a, WithSign(negative, b)});
            cases.push_back({Operation::kSubtract, WithSign(negative, b), a});
          }
        }
      }
    }
  }
  ExpectAgreement(cases);
}

// Odd significands of 33 bits each: their product has 65 or 66 bits, so that
// its rounding is an exact tie or a quarter from one. Products in the middle
// of the range, across the denormals and at the top.
TEST(SoftExtendedExact, ProductsAtTiesDenormalsAndTheTop) {
  std::mt19937_64 random(33);
  std::vector<Case> cases;
  const auto odd33 = [&] { return (random() | (std::uint64_t{1} << 32) | 1) & ((std::uint64_t{1} << 33) - 1); };
  // The field of a's exponent; b's is chosen so that the product lands at `binade`.
  constexpr int kBinades[] = {0,
                              1,
                              kMinNormal,
                              kMinNormal - 1,
                              kMinNormal - 2,
                              kMinNormal - 3,
                              kMinNormal - 30,
                              kMinNormal - 62,
                              kMinNormal - 63,
                              kMinNormal - 64,
                              kMinNormal - 65,
                              kMaxNormal,
                              kMaxNormal - 1,
                              kMaxNormal + 1};
  for (int round = 0; round < 400; ++round) {
    const std::uint64_t a_significand = odd33() << 31, b_significand = odd33() << 31;
    for (const int binade : kBinades) {
      // a on the side of 1 that leaves b in range
      const int a_unbiased = (binade < 0 ? -1 : 1) * (66 + static_cast<int>(random() % 35));
      const int b_unbiased = binade - a_unbiased;
      if (b_unbiased + kBias < 1 || b_unbiased + kBias > 0x7FFE) continue;
      const bool negative = random() & 1;
      cases.push_back({Operation::kMultiply, Bits(a_unbiased + kBias, a_significand),
                       WithSign(negative, Bits(b_unbiased + kBias, b_significand))});
    }
  }
  // x (1 + 2^-63) and x (1 - 2^-64): results one unit off a 64-bit value,
  // for significands near the ends of their binade.
  for (const std::uint64_t significand : kEdgeSignificands) {
    for (const int binade : kBinades) {
      for (const std::uint64_t factor : {kTopBit | 1, kOnes, kTopBit | 3, kOnes - 1}) {
        const int factor_field = factor == kOnes || factor == kOnes - 1 ? kOne - 1 : kOne;
        const int field = binade + kBias;
        if (field < 1 || field > 0x7FFE) continue;
        cases.push_back({Operation::kMultiply, Bits(field, significand), Bits(factor_field, factor)});
      }
    }
  }
  ExpectAgreement(cases);
}

// Random significands (operands.h: with long runs of ones or zeros) with
// exponents that put the result of a product, a quotient or a sum anywhere
// from well below the denormals to just above the smallest normal, so that
// denormals of every length are rounded.
TEST(SoftExtendedExact, DenormalResultsRoundAtTheirOwnPrecision) {
  std::mt19937_64 random(16445);
  std::vector<Case> cases;
  for (int round = 0; round < 3000; ++round) {
    const int binade = kMinNormal + 1 - static_cast<int>(random() % 68);
    // Products of a below 2^-66 with b near the bottom of the normals, and
    // quotients of a near the bottom by b above 2^66.
    const int a_unbiased = -66 - static_cast<int>(random() % 50), b_unbiased = 66 + static_cast<int>(random() % 50);
    const bool negative = random() & 1;
    cases.push_back({Operation::kMultiply, WithSign(negative, Bits(a_unbiased + kBias, RandomSignificand(random))),
                     Bits(binade - a_unbiased + kBias, RandomSignificand(random))});
    cases.push_back({Operation::kDivide,
                     WithSign(negative, Bits(binade + b_unbiased + kBias, RandomSignificand(random))),
                     Bits(b_unbiased + kBias, RandomSignificand(random))});
    // Sums and differences of denormals and of the smallest normals.
    const auto small = [&] {
      const std::uint64_t significand = RandomSignificand(random);
      return random() & 1 ? Bits(1 + static_cast<int>(random() % 3), significand)
                          : Bits(0, significand >> (random() % 64));
    };
    cases.push_back({Operation::kAdd, small(), WithSign(negative, small())});
    cases.push_back({Operation::kSubtract, small(), small()});
  }
  ExpectAgreement(cases);
}

// Quotients of random significands, and of neighbours of a significand and
// its double, whose remainders decide the rounding; in the middle of the
// range, at the top (carries to infinity) and at the bottom.
TEST(SoftExtendedExact, QuotientsByTheirRemainders) {
  std::mt19937_64 random(1664525);
  std::vector<Case> cases;
  constexpr int kBinades[] = {0, -1, kMaxNormal, kMaxNormal - 1, kMinNormal, kMinNormal - 1, kMinNormal - 40};
  for (int round = 0; round < 600; ++round) {
    const std::uint64_t divisor = RandomSignificand(random);
    const std::uint64_t dividends[] = {RandomSignificand(random), divisor, divisor + 1, divisor - 1, kOnes, kTopBit};
    for (const std::uint64_t dividend : dividends) {
      if (!(dividend & kTopBit)) continue;
      const int binade = kBinades[random() % std::size(kBinades)];
      const int b_unbiased = (binade < 0 ? 1 : -1) * (50 + static_cast<int>(random() % 50));
      const int a_unbiased = binade + b_unbiased;
      if (a_unbiased + kBias < 1 || a_unbiased + kBias > 0x7FFE) continue;
      cases.push_back({Operation::kDivide, Bits(a_unbiased + kBias, dividend),
                       WithSign(random() & 1, Bits(b_unbiased + kBias, divisor))});
    }
  }
  ExpectAgreement(cases);
}

// Roots of random values of both exponent parities, of exact squares and of
// their neighbours (a remainder of one unit either way), and of denormals.
TEST(SoftExtendedExact, RootsByTheirRemainders) {
  std::mt19937_64 random(8222);
  std::vector<Case> cases;
  for (int round = 0; round < 1500; ++round) {
    const int field = 1 + static_cast<int>(random() % 0x7FFE);
    cases.push_back({Operation::kSquareRoot, Bits(field, RandomSignificand(random)), {}});
    cases.push_back({Operation::kSquareRoot, Bits(0, random() >> (random() % 64)), {}});
    // n^2 for a 32-bit n, as a 64-bit significand, and one unit either side.
    const std::uint64_t root = (random() | (std::uint64_t{1} << 31)) & 0xFFFFFFFF;
    const std::uint64_t square = root * root;
    const int shift = std::countl_zero(square);
    for (const std::uint64_t significand : {square << shift, (square << shift) + 1, (square << shift) - 1}) {
      if (!(significand & kTopBit)) continue;
      const int square_field = kOne + 2 * static_cast<int>(random() % 100) - 100 + (random() & 1);
      cases.push_back({Operation::kSquareRoot, Bits(square_field, significand), {}});
    }
  }
  for (const std::uint64_t significand : kEdgeSignificands) {
    for (const int field : kEdgeFields) cases.push_back({Operation::kSquareRoot, Bits(field, significand), {}});
  }
  ExpectAgreement(cases);
}

// Values at and one unit around every half-integer from 0.5 up to 2^63, of
// both signs; the last ones carry into the next binade.
TEST(SoftExtendedExact, RoundingToIntegersAtTies) {
  std::vector<Case> cases;
  for (int unbiased = -3; unbiased <= 64; ++unbiased) {
    const int field = unbiased + kBias;
    std::vector<std::uint64_t> significands(std::begin(kEdgeSignificands), std::end(kEdgeSignificands));
    if (unbiased >= 0 && unbiased < 63) {
      const int half_bit = 62 - unbiased;  // the bit worth one half
      const std::uint64_t half = std::uint64_t{1} << half_bit;
      for (const std::uint64_t integer_part : {kTopBit, kTopBit | (half << 1), kOnes & ~((half << 1) - 1)}) {
        for (const std::uint64_t tie : {integer_part | half, integer_part | (half - 1)}) {
          significands.push_back(tie);
          significands.push_back(tie + 1);
          significands.push_back(tie - 1);
        }
      }
    }
    for (const std::uint64_t significand : significands) {
      if (!(significand & kTopBit)) continue;
      for (const bool negative : {false, true})
        cases.push_back({Operation::kRoundToInteger, WithSign(negative, Bits(field, significand)), {}});
    }
  }
  for (const std::uint64_t significand : {std::uint64_t{1}, kTopBit - 1})
    cases.push_back({Operation::kRoundToInteger, Bits(0x8000, significand), {}});
  ExpectAgreement(cases);
}

// Every pair of a set of values: both zeros, denormals, normals and their
// neighbours, the largest values and the infinities, each with both signs,
// and the default NaN.
TEST(SoftExtendedExact, ComparesOfEveryPair) {
  std::vector<Extended> values;
  for (const Extended magnitude :
       {Zero(false), Bits(0, 1), Bits(0, 2), Bits(0, kTopBit - 1), Bits(1, kTopBit), Bits(1, kTopBit | 1),
        Bits(kOne, kTopBit), Bits(kOne, kTopBit | 1), Bits(kOne + 1, kTopBit), Bits(kOne - 1, kOnes),
        Bits(0x7FFE, kOnes), Infinity(false)}) {
    values.push_back(magnitude);
    values.push_back(Negative(magnitude));
  }
  values.push_back(kDefaultNaN);
  std::vector<Case> cases;
  for (const Extended a : values) {
    for (const Extended b : values) cases.push_back({Operation::kLessOrEqual, a, b});
  }
  ExpectAgreement(cases);
}

// Every pair of quiet and signalling NaNs of both signs, with payloads below,
// equal to and above each other's (also once made quiet), and of NaNs with
// numbers, zeros, a denormal and an infinity; and each NaN alone.
TEST(SoftExtendedExact, NaNsOfEveryPair) {
  std::vector<Extended> values;
  for (const std::uint64_t payload : {std::uint64_t{1}, std::uint64_t{0x123}, std::uint64_t{0x456}, kQuietBit - 1}) {
    for (const std::uint64_t quiet : {std::uint64_t{0}, kQuietBit}) {
      values.push_back(Bits(0x7FFF, kTopBit | quiet | payload));
      values.push_back(Bits(0xFFFF, kTopBit | quiet | payload));
    }
  }
  values.push_back(kDefaultNaN);
  for (const Extended other :
       {Zero(false), Zero(true), Bits(0, 5), Bits(kOne, kTopBit), Bits(0xBFFF, kOnes), Infinity(false), Infinity(true)})
    values.push_back(other);
  std::vector<Case> cases;
  for (const Extended a : values) {
    for (const Extended b : values) {
      if (!EitherIsNaN(a, b)) continue;
      for (const Operation op :
           {Operation::kAdd, Operation::kSubtract, Operation::kMultiply, Operation::kDivide, Operation::kLessOrEqual})
        cases.push_back({op, a, b});
    }
    cases.push_back({Operation::kSquareRoot, a, {}});
    cases.push_back({Operation::kRoundToInteger, a, {}});
  }
  ExpectAgreement(cases);
}

// Seeded random operands from the whole range, around 1, at both ends, and
// close together (where subtraction cancels), for every operation.
TEST(SoftExtendedExact, RandomOperands) {
  constexpr Operation kOperations[] = {Operation::kAdd,        Operation::kSubtract,   Operation::kMultiply,
                                       Operation::kDivide,     Operation::kSquareRoot, Operation::kRoundToInteger,
                                       Operation::kLessOrEqual};
  std::mt19937_64 random(20261224);
  std::vector<Case> cases;
  for (int round = 0; round < 9000; ++round) {
    const Operation op = kOperations[round % std::size(kOperations)];
    Extended a = RandomOperand(random);
    Extended b = RandomOperand(random);
    if (round % 5 == 0) {
      const int field = std::max(1, (a.sign_exponent & 0x7FFF) - static_cast<int>(random() % 3));
      b = WithSign(random() & 1, Bits(field, RandomSignificand(random)));
    }
    if (op == Operation::kSquareRoot && (random() & 3)) a = Bits(a.sign_exponent & 0x7FFF, a.significand);
    cases.push_back({op, a, b});
  }
  ExpectAgreement(cases);
}

}  // namespace
}  // namespace calc
