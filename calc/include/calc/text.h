// SPDX-License-Identifier: MIT
// The limits of the calculation's texts: an entry field's text as TextToReal
// reads it, and the result text that RealToText writes. Both are byte strings
// of at most kMaxTextLength characters; TextToReal reads no further, and
// RealToText never writes more.
#pragma once

namespace calc {

inline constexpr int kMaxTextLength = 255;
// The most decimals that RealToText writes; a larger count is taken as this many.
inline constexpr int kMaxDecimals = 18;

}  // namespace calc
