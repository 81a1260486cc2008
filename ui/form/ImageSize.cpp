// SPDX-License-Identifier: MIT
#include "ImageSize.h"

#include <cstdint>

namespace ui {
namespace {

constexpr std::int64_t kMaxSide = 65535;

std::uint32_t Little32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return value;
}

std::uint32_t Big32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::optional<ImageSize> Checked(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

std::optional<ImageSize> ReadImageSize(std::string_view bytes) {
  // BMP: "BM", the file header (14 bytes), then an info header of at least
  // 40 bytes whose width and height are signed; a negative height is a
  // bitmap stored top-down.
  if (bytes.size() >= 26 && bytes.substr(0, 2) == "BM" && Little32(bytes, 14) >= 40) {
    const auto width = static_cast<std::int32_t>(Little32(bytes, 18));
    const auto height = static_cast<std::int32_t>(Little32(bytes, 22));
    return Checked(width, height < 0 ? -std::int64_t{height} : height);
  }
  // PNG: the signature, then the IHDR chunk first, its width and height.
  constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
  if (bytes.size() >= 24 && bytes.substr(0, 8) == kPng && bytes.substr(12, 4) == "IHDR")
    return Checked(Big32(bytes, 16), Big32(bytes, 20));
  return std::nullopt;
}

}  // namespace ui
