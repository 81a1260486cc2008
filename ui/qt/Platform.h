// SPDX-License-Identifier: MIT
// The application on Qt's windowing platform: the X server where one is
// offered (DISPLAY), even beside a Wayland compositor, since only X lets the
// window stand where the form puts it and stay on top; Wayland where none
// is; and whatever the user has chosen in QT_QPA_PLATFORM in any case. Where
// none of them has a display to open the window on (over ssh, from a
// console) the program says so in one line and ends with exit code 1:
//   DISPLAY=:0, an X server there           -> the window on X
//   DISPLAY=:0 and WAYLAND_DISPLAY, no X    -> the window on Wayland
//   DISPLAY=:9, no X server, no compositor  -> "zavit: there is no display
//                                              to open the window on"
#pragma once

#include <memory>

class QApplication;

namespace ui {

// Creates the application on the chosen platform (a platform named with
// -platform is taken off the command line and chosen so). Returns nothing
// when there is no display, having said so on standard error: what the
// platforms said on the way is dropped then, and passed on otherwise.
std::unique_ptr<QApplication> CreateApplication(int& argc, char** argv);

}  // namespace ui
