// SPDX-License-Identifier: MIT
// The form that the build compiled into the programs is the form as read.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "form/FormReader.h"

namespace {

std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ZavitForm, IsTheFormAsRead) {
  const ui::Form read = ui::ReadForm(*ReadText(ZAVIT_FORM), [](const std::string& file) {
    return ReadText(std::string(ZAVIT_ASSETS) + "/" + std::string(ui::BaseName(file)));
  });
  EXPECT_TRUE(ui::ZavitForm() == read);
}

}  // namespace
