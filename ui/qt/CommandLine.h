// SPDX-License-Identifier: MIT
// The program's command line. The window needs no arguments; only --help and
// --version are answered, on standard output and without opening a window.
// Every other argument is ignored, so that a launcher that passes file names
// still gets the window:
//   zavit --version     -> "zavit 1.0.0", exit code 0
//   zavit coil.txt      -> opens the window
#pragma once

#include <optional>

namespace ui {

// Returns the exit code when the arguments ask for help or the version, after
// printing the answer; returns nothing when the window should open. Needs no
// display and no application object.
std::optional<int> AnswerCommandLine(int argc, char** argv);

}  // namespace ui
