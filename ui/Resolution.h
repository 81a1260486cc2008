// Fitting a form designed at 96 dots per inch to the screen's resolution.
// Fonts are scaled by dpi / 96; when the window font's text height then
// differs from the designed 16 pixels, every control's position and size is
// scaled by the new text height over 16.
//
//   96 dpi                        -> fonts and controls as designed
//   120 dpi, text height 19 there -> font 13 -> 16 px, controls * 19 / 16
#pragma once

#include <QRect>
#include <functional>

namespace ui {

inline constexpr int kDesignedDpi = 96;
inline constexpr int kDesignedTextHeight = 16;

// Returns value * numerator / denominator, rounded half away from zero.
int MulDiv(int value, int numerator, int denominator);

struct FormScale {
  int dpi;                // fonts are scaled by dpi / 96
  int control_numerator;  // controls are scaled by numerator / denominator
  int control_denominator;

  int FontHeight(int designed) const { return MulDiv(designed, dpi, kDesignedDpi); }
  QRect Control(const QRect& designed) const;
  bool ScalesControls() const { return control_numerator != control_denominator; }
};

// `text_height` gives the text height, in pixels, of the window font at a
// character height in pixels.
FormScale ResolutionRule(int screen_dpi, int designed_font_height, const std::function<int(int)>& text_height);

}  // namespace ui
