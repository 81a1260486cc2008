// SPDX-License-Identifier: MIT
// The window's form as every front end builds it: the window and its
// controls, with their places, texts, fonts, colours, images and names for
// a screen reader, apart from any toolkit. The build reads the form
// (Zavit.ui) once, checks it (FormReader.h) and compiles it into the
// program as ZavitForm(); no front end reads or checks it again.
//
// Sizes and positions are pixels at 96 to the inch; character heights are
// pixels too. Texts are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The kinds of control, each by the class that the form gives it.
enum class ControlKind {
  kPicture,     // TImage: one image, at its own size
  kLabel,       // QLabel: plain text in the window's font
  kCaptionBox,  // TPanel: a caption centred in a raised box
  kEntryField,  // QLineEdit: a single-line field
  kPushButton,  // QPushButton
};

struct FormRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const FormRect&) const = default;
};

struct FormFont {
  std::string family;
  int height = 0;  // character height
  bool operator==(const FormFont&) const = default;
};

struct FormColour {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const FormColour&) const = default;
};

struct FormImage {
  std::string file;  // as the form names it: ":/zavit/coil.bmp"
  int width = 0;     // its size, read from the file by the build
  int height = 0;
  bool has_sharp = false;  // a rendering at twice the resolution stands beside it
  bool operator==(const FormImage&) const = default;
};

struct FormControl {
  ControlKind kind{};
  std::string name;
  FormRect geometry;  // in the window's client area
  std::string text;   // the caption, or a field's first text
  FormFont font;      // its own where the form gives one, else the window's
  bool own_font = false;
  FormImage picture;                        // a picture's
  std::optional<FormColour> background;     // an entry field's, in every state
  std::optional<FormColour> disabled_text;  // an entry field's text while disabled
  bool auto_default = false;                // a push button that Enter presses when focused
  std::string accessible_name;
  std::string accessible_description;
  bool operator==(const FormControl&) const = default;
};

struct Form {
  std::string class_name;  // the window's class: TfrmZavit
  std::string name;        // the window: frmZavit
  FormRect outer_frame;    // position on the screen and size, frame included
  std::string title;
  FormImage icon;
  FormFont font;
  bool stay_on_top = false;
  std::vector<FormControl> controls;   // in creation order, later ones on top
  std::vector<std::string> tab_order;  // names of controls, in creation order too
  bool operator==(const Form&) const = default;

  // The control named `name`, or null.
  const FormControl* Find(std::string_view name) const;
};

// The form of the main window, as the build read and checked it.
const Form& ZavitForm();

// The file that stands for `file` at twice the resolution:
//   ":/zavit/coil.bmp" -> ":/zavit/coil@2x.bmp"     "icon" -> "icon@2x"
std::string AtTwiceTheResolution(std::string_view file);

// The name of the Windows program's resource for a file that the form
// names: its base name without the extension, in capitals as resource names
// are, "_" for what is not a letter or a digit:
//   ":/zavit/coil.bmp" -> "COIL"     ":/zavit/coil@2x.bmp" -> "COIL_2X"
std::string ResourceName(std::string_view file);

// The name of a form's file without its folder: ":/zavit/coil.bmp" -> "coil.bmp"
std::string_view BaseName(std::string_view file);

}  // namespace ui
