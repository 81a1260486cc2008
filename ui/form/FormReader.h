// SPDX-License-Identifier: MIT
// The rules of the window's form, and its reading into a Form (Form.h). The
// form is a Qt Designer form: its root widget is the window, the widgets in
// it are its controls in creation order. Beyond Qt's own properties it gives:
//   position (on the root): where the outer frame stands on the screen;
//   fontHeight (on the root, and on a control with a font of its own):
//     character height in pixels;
//   iconFile (on the root): the window's icon;
//   stayOnTop (on the root): whether the window is kept above ordinary ones;
//   pictureFile (on a TImage): the picture it shows.
// Each widget may give only the properties of its place and kind, each
// once and of its kind, and must give those that it needs; the Tab stops
// name fields and buttons, in their creation order; every image that the
// form names can be read, and one at twice the resolution beside it is
// twice its size.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "form/Form.h"
#include "form/FormError.h"
#include "form/ImageSize.h"

namespace ui {

// Reads the bytes of a file that a form names; nothing when there is no
// such file.
using FormFiles = std::function<std::optional<std::string>(const std::string& file)>;

// The form in `text` (UTF-8 XML). Throws FormError with the line of the
// fault and a message that names what is wrong:
//   a property misspelled  -> line 16: "In the window's form, Image1 has an
//                             unknown property pictureFle."
Form ReadForm(std::string_view text, const FormFiles& files);

}  // namespace ui
