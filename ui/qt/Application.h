// SPDX-License-Identifier: MIT
// The application around the window: its title and icon, the fonts that the
// forms ask for, and the event loop's handling of failures. A failure raised
// by an event handler is caught where our layer dispatches the event, before
// it could cross Qt's own frames, and is shown in a modal box.
#pragma once

#include <QString>
#include <exception>
#include <utility>

#include "shared/Failure.h"

class QApplication;

namespace ui::application {

// The executable's file name without its directory, cut before its first
// ".", its first character kept and the rest in lower case:
//   "/opt/bin/COIL.EXE" -> "Coil"     "/usr/bin/zavit" -> "zavit"
QString TitleFromFileName(const QString& path);

// Sets the title from the running executable, the names by which a
// desktop knows the application, the application icon and the fonts that
// stand in for the form's "System" and "Arial". Before the first window.
void Initialize(QApplication& app);

// The application's title, set by Initialize.
const QString& Title();

// The caption of a failure box: the title, cut to its first 63
// characters. A character beyond the 16 bits of a QChar is one character,
// kept whole or left out whole:
//   "Zavit" -> "Zavit"     "Z" followed by 70 "a" -> "Z" and 62 "a"
QString CaptionFromTitle(const QString& title);

// Releases a mouse grab, then shows the failure's message with a full stop
// in a modal box with the critical icon, a single OK button and the
// caption from the title. The box belongs to the active window (or, if
// none is active, the visible one): it opens centred over it and stays
// above it, kept on top as it is. Every other window is disabled while the
// box is open and enabled again after; the window that was active, and
// the control that had the focus, have it again.
void ShowException(const std::exception& failure);

// Runs an event handler; a failure it raises is shown, not passed on.
// ShowException goes by pointer: bound to a reference, GCC's
// UndefinedBehaviorSanitizer on 32-bit ARM takes the Thumb bit of a
// function's address for a misaligned reference.
template <class Handler>
void Dispatch(Handler&& handler) noexcept {
  ui::Dispatch(std::forward<Handler>(handler), &ShowException);
}

}  // namespace ui::application
