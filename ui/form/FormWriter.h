// SPDX-License-Identifier: MIT
// The checked form (FormReader.h) written out for the front ends at build
// time: as C++ for the desktop programs, with its controls by name and the
// Windows program's resources, and as the web page's markup, style sheet
// and module; and the lists kept by hand checked against it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "form/Form.h"

namespace ui {

// A C++ source that defines ZavitForm() (Form.h) to return `form`.
std::string FormSource(const Form& form);

// A C++ header that declares ZavitForm() and, for the window's class
// (TfrmZavit), the class template <class>Controls<Binder>: a member for
// each control, named as the control, of the type Binder::Of<kind>, bound
// by binder->Bind<kind>(name) as it is made. A control renamed in the form
// alone is then a member that the window's code no longer finds.
std::string FormHeader(const Form& form);

// The Windows program's resources for the images that the form names, for
// its resource script: a picture as a bitmap, and its rendering at twice
// the resolution where there is one; the icon from the icon file (.ico) of
// the same name, which holds every rendering. Each is named by
// ResourceName() (Form.h).
std::string ResourceScript(const Form& form);

// The files of the program's images that the form names, by their base
// names, each with its rendering at twice the resolution where there is
// one: "zavit.png", "zavit@2x.png", "coil.bmp", "coil@2x.bmp".
std::vector<std::string> ImageFiles(const Form& form);

// Throws std::invalid_argument naming the image, unless the Qt resource
// collection `qrc` gives each of ImageFiles() under the name that the form
// gives it (":/zavit/coil.bmp": prefix "/zavit", alias "coil.bmp").
void CheckResourceCollection(const Form& form, std::string_view qrc);

// Throws std::invalid_argument naming the image, unless `images` (base
// names) are ImageFiles(), in any order.
void CheckImageList(const Form& form, std::vector<std::string> images);

// The page's module of the form: the names of the window's controls, in
// creation order, as kControlNames.
std::string WebModule(const Form& form);

// `page` with the form's title for each "@TITLE@", and the controls'
// markup, in creation order, for the line that holds "<!-- @FORM@ -->"
// alone. Throws std::invalid_argument if `page` has no such line.
std::string WebPage(const Form& form, std::string_view page);

// The style sheet that puts the window's controls at their places, in
// their fonts and colours: one rule for the window (#frmZavit: its size and
// font), one for each control (#Edit1). A label is as wide as its text.
std::string WebStyle(const Form& form);

}  // namespace ui
