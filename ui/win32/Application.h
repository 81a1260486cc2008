// SPDX-License-Identifier: MIT
// The application around the window: its title, its event loop and its
// failure boxes. A failure raised by a click is caught where the window runs
// the click (shared/Failure.h's Dispatch), before it could cross a frame of
// the system's, and goes to the window's failure presenter: ShowException,
// which shows it in a box.
#pragma once

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>

namespace ui {

class TForm;

namespace application {

// The executable's file name without its directory, cut before its first
// ".", its first character kept and the rest in lower case as Windows
// lowers it:
//   "C:\Tools\COIL.EXE" -> "Coil"     "C:\Program Files\Zavit\Zavit.exe" -> "Zavit"
std::wstring TitleFromFileName(std::wstring_view path);

// Sets the title from the running executable. Before the first window.
void Initialize();

// The application's title, set by Initialize.
const std::wstring& Title();

// Releases the mouse capture, then shows the failure's message with a
// full stop in a modal box with the stop icon, a single OK button and the
// caption from the title. The box belongs to the main window: it opens
// centred on it and stays above it, kept on top as it is. Every other
// window of the program is disabled while it is open and enabled again
// after; the window that was active, and the control that had the focus,
// have it again. The main window's failure presenter.
void ShowException(const std::exception& failure) noexcept;

// Shows why the window could not be made, in a box of its own.
void ShowStartFailure(const std::exception& failure) noexcept;

// Hands a message of the thread's queue on as the event loop does: the
// dialog keys (Tab, Shift+Tab, Enter, Escape) to the dialog manager for
// `main_window`, the rest to the window that it is for.
void Deliver(TForm& main_window, MSG& message);

// Shows the main window as the program was started to show it, and runs
// the event loop until the window is closed. Returns the exit code: 0.
int Run(TForm& main_window, int show_command);

}  // namespace application

}  // namespace ui
