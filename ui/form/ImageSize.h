// SPDX-License-Identifier: MIT
// The size of an image from its file's header, for the build's check of the
// form's images: a Windows bitmap (BMP) or a PNG.
#pragma once

#include <optional>
#include <string_view>

namespace ui {

struct ImageSize {
  int width = 0;
  int height = 0;
  bool operator==(const ImageSize&) const = default;
};

// The size that the header of `bytes` gives, or nothing where the bytes are
// neither a BMP (of a Windows 3 or later header, bottom-up or top-down) nor
// a PNG, or give a size of 0 or beyond 65535 pixels.
std::optional<ImageSize> ReadImageSize(std::string_view bytes);

}  // namespace ui
