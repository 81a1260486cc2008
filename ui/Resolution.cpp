/*
 * Works out how far a form grows with the screen's dpi and applies it in whole pixels, with MulDiv
 * doing all the rounding.
 */
#include "ui/Resolution.h"

#include <cstdint>
#include <cstdlib>

namespace ui {

int MulDiv(int value, int numerator, int denominator) {
  if (denominator == 0) return value;
  const std::int64_t product = std::int64_t{value} * numerator;
  const std::int64_t half = std::abs(std::int64_t{denominator}) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  // Rounds the magnitude and restores the sign afterwards, so -11 * 120 / 96 gives (1320 + 48) /
  // 96 = 14, then -14.
  const std::int64_t magnitude = (std::abs(product) + half) / std::abs(std::int64_t{denominator});
  return static_cast<int>(negative ? -magnitude : magnitude);
}

QRect FormScale::Control(const QRect& designed) const {
  return {MulDiv(designed.x(), control_numerator, control_denominator),
          MulDiv(designed.y(), control_numerator, control_denominator),
          MulDiv(designed.width(), control_numerator, control_denominator),
          MulDiv(designed.height(), control_numerator, control_denominator)};
}

FormScale ResolutionRule(int screen_dpi, int designed_font_height, const std::function<int(int)>& text_height) {
  if (screen_dpi <= 0 || screen_dpi == kDesignedDpi) return {kDesignedDpi, 1, 1};
  FormScale scale{screen_dpi, 1, 1};
  const int height = text_height(scale.FontHeight(designed_font_height));
  // A height that is not positive or equals the designed one leaves 1 / 1, so controls stay put
  // while fonts still scale.
  if (height > 0 && height != kDesignedTextHeight) {
    scale.control_numerator = height;
    scale.control_denominator = kDesignedTextHeight;
  }
  return scale;
}

}  // namespace ui
