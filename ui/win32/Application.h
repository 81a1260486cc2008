// SPDX-License-Identifier: MIT
// The application around the window: its title, its event loop and its
// failure boxes. A failure raised by an event handler is caught where the
// window procedure dispatches the event (shared/Failure.h's Dispatch),
// before it could cross a frame of the system's, and is shown in a box.
#pragma once

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>

namespace ui {

class TForm;

class Application {
 public:
  // The executable's file name without its directory, cut before its first
  // ".", its first character kept and the rest in lower case as Windows
  // lowers it:
  //   "C:\Tools\COIL.EXE" -> "Coil"     "C:\Program Files\Zavit\Zavit.exe" -> "Zavit"
  static std::wstring TitleFromFileName(std::wstring_view path);

  // Sets the title from the running executable. Before the first window.
  static void Initialize();

  // The application's title, set by Initialize.
  static const std::wstring& Title();

  // Releases the mouse capture, then shows the failure's message with a
  // full stop in a modal box with the stop icon, a single OK button and the
  // caption from the title. The box belongs to the main window: it opens
  // centred on it and stays above it, kept on top as it is. Every other
  // window of the program is disabled while it is open and enabled again
  // after; the window that was active, and the control that had the focus,
  // have it again.
  static void ShowException(const std::exception& failure) noexcept;

  // Shows why the window could not be made, in a box of its own.
  static void ShowStartFailure(const std::exception& failure) noexcept;

  // Shows the main window as the program was started to show it, and runs
  // the event loop until the window is closed. Returns the exit code: 0.
  static int Run(TForm& main_window, int show_command);
};

}  // namespace ui
