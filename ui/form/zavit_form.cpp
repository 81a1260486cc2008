// SPDX-License-Identifier: MIT
// zavit_form: the build's compiler of the window's form. Checks the form and
// writes it out for the front ends, or checks a front end's list of
// resources against it; on a fault it names the file, the line where it
// knows one and the fault, and writes nothing.
//
//   zavit_form FORM ASSETS --cpp OUT_DIR
//       OUT_DIR/ZavitForm.cpp (ZavitForm()), ZavitForm.h (the controls by
//       name), ZavitForm.rc (the Windows program's resources of the form)
//   zavit_form FORM ASSETS --web PAGE.in OUT_DIR IMAGE...
//       OUT_DIR/index.html, form.css, form.js; IMAGE... are the images that
//       the page copies, which must be those that the form names
//   zavit_form FORM ASSETS --qrc QRC
//       checks that the Qt resource collection QRC holds the form's images
//
// ASSETS is the folder of the program's images: the form names an image as
// the program's resource (":/zavit/coil.bmp"), the file of that name there.
// A file is written only when its text changes, and then whole: to a new
// file that takes the old one's place.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/FormReader.h"
#include "form/FormWriter.h"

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
// depends on it is not built again for nothing; through a file beside it,
// so that a build that stops half-way leaves no half-written file.
bool WriteFile(const fs::path& path, const std::string& text) {
  if (ReadFile(path) == text) return true;
  fs::path temporary = path;
  temporary += ".new" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      out.close();
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code renamed;
  fs::rename(temporary, path, renamed);
  if (renamed) fs::remove(temporary, renamed);
  return !renamed;
}

// Writes each (file, text) of `files`, or says which one failed.
bool WriteAll(const std::vector<std::pair<fs::path, std::string>>& files) {
  for (const auto& [path, text] : files) {
    if (!WriteFile(path, text)) {
      std::cerr << path.string() << ": error: cannot be written\n";
      return false;
    }
  }
  return true;
}

int Usage() {
  std::cerr << "usage: zavit_form FORM ASSETS --cpp OUT_DIR\n"
               "       zavit_form FORM ASSETS --web PAGE.in OUT_DIR IMAGE...\n"
               "       zavit_form FORM ASSETS --qrc QRC\n";
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 5) return Usage();
  const fs::path form_file = argv[1];
  const fs::path assets = argv[2];
  const std::string_view mode = argv[3];
  if ((mode == "--cpp" && argc != 5) || (mode == "--qrc" && argc != 5) || (mode == "--web" && argc < 7) ||
      (mode != "--cpp" && mode != "--web" && mode != "--qrc"))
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
      const fs::path out = argv[4];
      return WriteAll({{out / "ZavitForm.cpp", ui::FormSource(form)},
                       {out / "ZavitForm.h", ui::FormHeader(form)},
                       {out / "ZavitForm.rc", ui::ResourceScript(form)}})
                 ? 0
                 : 1;
    }
    const std::optional<std::string> input = ReadFile(argv[4]);
    if (!input) {
      std::cerr << argv[4] << ": error: cannot be read\n";
      return 1;
    }
    if (mode == "--qrc") {
      ui::CheckResourceCollection(form, *input);
      return 0;
    }
    try {
      ui::CheckImageList(form, std::vector<std::string>(argv + 6, argv + argc));
    } catch (const std::invalid_argument& failure) {
      std::cerr << form_file.string() << ": error: the page's images: " << failure.what() << '\n';
      return 1;
    }
    const fs::path out = argv[5];
    std::error_code made;
    fs::create_directories(out, made);
    return WriteAll({{out / "index.html", ui::WebPage(form, *input)},
                     {out / "form.css", ui::WebStyle(form)},
                     {out / "form.js", ui::WebModule(form)}})
               ? 0
               : 1;
  } catch (const ui::FormError& failure) {
    std::cerr << form_file.string() << ':';
    if (failure.line() > 0) std::cerr << failure.line() << ':';
    std::cerr << " error: " << failure.what() << '\n';
  } catch (const std::invalid_argument& failure) {
    std::cerr << argv[4] << ": error: " << failure.what() << '\n';
  }
  return 1;
}
