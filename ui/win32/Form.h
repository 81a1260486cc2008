// SPDX-License-Identifier: MIT
// The window's layout as the form Zavit.ui gives it, read with Windows' own
// XML reader (XmlLite). The form is a Qt Designer form: its root is the
// window, its widgets are the controls in creation order. Beyond Qt's own
// properties it gives:
//   position (on the root): where the outer frame stands on the screen;
//   fontHeight (on the root, and on a control with a font of its own):
//     character height in pixels;
//   iconFile (on the root): the window's icon;
//   stayOnTop (on the root): whether the window is kept above ordinary ones;
//   pictureFile (on a TImage): the picture it shows.
// Everything is checked as it is read: a missing property, one unknown for
// its widget, a value of the wrong kind, an unknown kind of widget or a Tab
// stop that names no control stops the start with a FormError naming it.
// Sizes and positions are pixels at 96 to the inch.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/FormError.h"

namespace ui {

// The kinds of control, by the class that the form gives each.
enum class ControlKind {
  kPicture,     // TImage
  kLabel,       // QLabel
  kCaptionBox,  // TPanel
  kEntryField,  // QLineEdit
  kPushButton,  // QPushButton
};

struct FormRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct FormFont {
  std::wstring family;
  int height = 0;  // character height in pixels
};

struct FormControl {
  ControlKind kind{};
  std::wstring name;
  FormRect geometry;        // in the window's client area
  std::wstring text;        // caption or initial text
  FormFont font;            // its own where it gives one, else the window's
  std::wstring picture;     // a picture's file
  COLORREF background = 0;  // an entry field's, from its palette's Base
  bool has_background = false;
  bool auto_default = false;  // a push button's
  std::wstring accessible_name;
  std::wstring accessible_description;
};

struct Form {
  std::wstring class_name;  // the window's class: TfrmZavit
  std::wstring name;        // the window: frmZavit
  FormRect outer_frame;     // position and size, frame included
  std::wstring title;
  std::wstring icon;
  FormFont font;
  bool stay_on_top = false;
  std::vector<FormControl> controls;    // in creation order
  std::vector<std::wstring> tab_order;  // control names
};

// Reads the form from its text (UTF-8 XML); throws FormError.
Form ReadForm(const void* text, std::size_t size);

// The form stored with the program as the resource ZAVIT_FORM_RESOURCE.
Form ReadStoredForm(HINSTANCE instance);

// The resource that stands for a file that the form names: its base name,
// in capitals as resource names are, with "_" for what cannot stand in one:
//   ":/zavit/coil.bmp" -> "COIL"     ":/zavit/coil@2x.bmp" -> "COIL_2X"
std::wstring ResourceName(std::wstring_view file);

// The file of the same image at twice the resolution:
//   ":/zavit/coil.bmp" -> ":/zavit/coil@2x.bmp"
std::wstring AtTwiceTheResolution(std::wstring_view file);

}  // namespace ui
