// SPDX-License-Identifier: MIT
// A model of the whole click that does every extended operation in exact
// integer arithmetic (round to nearest even, 64-bit significand, an exact
// integer square root), with powers of ten that it derives itself from exact
// powers of five, and the six-byte format, the scan and the result text
// written out plainly. It shares no code with the library beyond the Real48
// type, the failure classes and the limits of a text (calc/text.h); only the
// sequence of operations is the same.
// It needs no floating-point unit, so that the library is held against it on
// every processor.
//
// Its routines take and give what the library's do, and fail as they do:
//
//   model::TextToReal("1.25")                          -> 81 00 00 00 00 20
//   model::CalculateInductance(N 10, D 5, B 5)         -> 82 29 C5 CA CE 5F
//   model::RealToText(82 29 C5 CA CE 5F, 4, 4)         -> "3.4970"
//   model::CalculateInductance(N 10, D 5, B 0)         -> throws EZeroDivide
//
// Beneath them stand the model's steps, each as the library takes it, for
// the tests of the model itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/real48.h"
#include "click.h"
#include "wide_integer.h"

namespace reference::model {

// The compiler's 128-bit integer where it has one, which is quicker;
// WideInteger, with the same operators, where it has none.
#if defined(__SIZEOF_INT128__)
__extension__ using Wide = unsigned __int128;
#else
using Wide = WideInteger;
#endif

// A positive value significand * 2^exponent, significand normalised to bit
// 63. The exponent has no bounds: the model knows no overflow or underflow of
// the extended format, and each step checks its range where the library's
// would fail.
struct Exact {
  std::uint64_t significand;
  int exponent;
};

// Rounds significand * 2^exponent + a fraction to 64 bits, nearest even. The
// fraction is given as its half bit and a sticky bit for the rest.
Exact Round(std::uint64_t significand, int exponent, bool half, bool sticky);
// Normalises a nonzero 128-bit integer times 2^exponent to 64 bits.
Exact FromWide(Wide value, int exponent);
Exact Multiply(Exact a, Exact b);
Exact Divide(Exact a, Exact b);
Exact Add(Exact a, Exact b);
Exact SquareRoot(Exact a);
// Rounds to an integer, nearest even; the value lies below 2^64.
std::uint64_t RoundToInteger(Exact a);

// The extended value nearest to 10^n, from 5^n as a big integer.
Exact NearestPowerOfTen(int n);
// value * 10^scale with the table's steps: 10^0 to 10^7 exact, times the
// nearest 10^(8 * 2^j); beyond 10^4096 the largest power goes to the value
// first.
Exact Scale(Exact value, int scale);
// Whether a rounded value lies beyond the extended range (an overflow).
bool BeyondExtendedRange(Exact value);

// A six-byte value of the model: zero, or a sign and the top 40 bits.
struct Six {
  bool zero;
  bool negative;
  Exact value;
};

Six SixOf(calc::Real48 value);
calc::Real48 BytesOf(const Six& six);

// The narrow: zero below 2^-128; else the top 40 bits, plus one when the
// next bit is set; a carry out of the 40 bits moves one binade up. Returns
// nothing on overflow.
std::optional<Six> NarrowModel(Exact v, bool negative);

// The scan of an entry text of any bytes, up to its first kMaxTextLength: a
// text that is not a number, or one whose value overflows the extended
// range, reads as 0; otherwise the value is narrowed (nothing on the
// narrow's overflow).
std::optional<Six> ScanModel(std::string_view text);

// The area term, 0.785 * D^2 narrowed. Nothing on overflow.
std::optional<Six> AreaModel(const Six& D);
// The formula, step by step as the library takes it, for a nonzero B.
// Nothing on overflow.
std::optional<Six> InductanceModel(const Six& N, const Six& D, const Six& B);

// The 18 leading digits of a six-byte value and the decimal exponent of the
// first ("" and 0 for zero).
std::string DigitsModel(const Six& value, int& e10);
// The result text from 18 leading digits ("" for zero), the first standing
// for 10^e10:
//   TextOfDigits(false, "349699658636017956", 0, 4, 4) -> "3.4970"
//   TextOfDigits(true, "", 0, 4, 4)                    -> "-0.0000"
std::string TextOfDigits(bool negative, std::string digits, int e10, int width, int decimals);
// The result text of a six-byte value, for decimals from 0 to kMaxDecimals.
std::string TextModel(const Six& value, int width, int decimals);

// The routines of the click. TextToReal may throw EOverflow;
// CalculateInductance EOverflow, EZeroDivide or EInvalidOp.
calc::Real48 TextToReal(std::string_view text);
calc::Real48 CalculateInductance(calc::Real48 N, calc::Real48 D, calc::Real48 B);
std::string RealToText(calc::Real48 value, int width, int decimals);

}  // namespace reference::model

namespace reference {

// The model as a click (click.h): Click(kExactModel, "10", "5", "5").
inline constexpr ClickRoutines kExactModel = {model::TextToReal, model::CalculateInductance, model::RealToText};

}  // namespace reference
