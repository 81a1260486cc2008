// SPDX-License-Identifier: MIT
// zavit_form: the build's reader of the window's form. Checks the form and
// writes it out for the front ends; on a fault it names the form's line and
// writes nothing.
//
//   zavit_form FORM ASSETS --cpp OUT.cpp
//   zavit_form FORM ASSETS --web PAGE.in OUT_DIR   (OUT_DIR/index.html, form.css)
//
// ASSETS is the folder of the program's images: the form names an image as
// the program's resource (":/zavit/coil.bmp"), the file of that name there.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "shared/FormReader.h"
#include "shared/FormWriter.h"

namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Writes `text` to `path` unless it holds that text already, so that what
// depends on it is not built again for nothing.
bool WriteFile(const fs::path& path, const std::string& text) {
  if (ReadFile(path) == text) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

int Usage() {
  std::cerr << "usage: zavit_form FORM ASSETS --cpp OUT.cpp\n"
               "       zavit_form FORM ASSETS --web PAGE.in OUT_DIR\n";
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 5) return Usage();
  const fs::path form_file = argv[1];
  const fs::path assets = argv[2];
  const std::string_view mode = argv[3];
  if ((mode == "--cpp" && argc != 5) || (mode == "--web" && argc != 6) || (mode != "--cpp" && mode != "--web"))
    return Usage();

  const std::optional<std::string> text = ReadFile(form_file);
  if (!text) {
    std::cerr << form_file.string() << ": error: the form cannot be read\n";
    return 1;
  }
  const ui::FormFiles files = [&](const std::string& file) -> std::optional<std::string> {
    const std::string_view name = ui::BaseName(file);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    return ReadFile(assets / std::string(name));
  };
  try {
    const ui::Form form = ui::ReadForm(*text, files);
    if (mode == "--cpp") {
      if (!WriteFile(argv[4], ui::FormSource(form))) {
        std::cerr << argv[4] << ": error: cannot be written\n";
        return 1;
      }
      return 0;
    }
    const std::optional<std::string> page = ReadFile(argv[4]);
    if (!page) {
      std::cerr << argv[4] << ": error: the page cannot be read\n";
      return 1;
    }
    const fs::path out = argv[5];
    std::error_code made;
    fs::create_directories(out, made);
    if (!WriteFile(out / "index.html", ui::WebPage(form, *page)) || !WriteFile(out / "form.css", ui::WebStyle(form))) {
      std::cerr << out.string() << ": error: the page cannot be written there\n";
      return 1;
    }
    return 0;
  } catch (const ui::FormError& failure) {
    std::cerr << form_file.string() << ':';
    if (failure.line() > 0) std::cerr << failure.line() << ':';
    std::cerr << " error: " << failure.what() << '\n';
  } catch (const std::invalid_argument& failure) {
    std::cerr << argv[4] << ": error: " << failure.what() << '\n';
  }
  return 1;
}
