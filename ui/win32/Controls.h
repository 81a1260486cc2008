// SPDX-License-Identifier: MIT
// What the window draws of its controls itself: the caption box and the
// picture at a screen's resolution.
#pragma once

#include <windows.h>

#include "Handles.h"

namespace ui {

// A caption box: a raised bevel one pixel wide, no border line, its caption
// centred in its font on the button-face colour, in the button-text colour
// (black). `item` is what
// an owner-drawn static control asks its window to draw.
void DrawCaptionBox(const DRAWITEMSTRUCT& item);

// The size of a bitmap in pixels.
SIZE BitmapSize(HBITMAP bitmap);

// `source` drawn at `size`, smoothed, for a resolution that has no
// rendering of its own.
OwnedBitmap ScaledBitmap(HBITMAP source, SIZE size);

}  // namespace ui
