// SPDX-License-Identifier: MIT
#include "Form.h"

#include <algorithm>

namespace ui {

const FormControl* Form::Find(std::string_view name_of) const {
  const auto found =
      std::find_if(controls.begin(), controls.end(), [&](const FormControl& c) { return c.name == name_of; });
  return found == controls.end() ? nullptr : &*found;
}

std::string_view BaseName(std::string_view file) {
  const std::size_t slash = file.find_last_of("/\\:");
  return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

std::string ResourceName(std::string_view file) {
  const std::string_view base = BaseName(file);
  std::string name;
  for (const char c : base.substr(0, base.find_last_of('.'))) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    name += kept ? (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) : '_';
  }
  return name;
}

std::string AtTwiceTheResolution(std::string_view file) {
  const std::size_t dot = file.find_last_of('.');
  const std::size_t slash = file.find_last_of("/\\:");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::string(file) + "@2x";
  return std::string(file.substr(0, dot)) + "@2x" + std::string(file.substr(dot));
}

}  // namespace ui
