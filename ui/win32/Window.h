// SPDX-License-Identifier: MIT
// A top-level window made from a form (form/Form.h): created hidden with the
// form's caption, outer frame, icon and stacking, and its controls as
// children in the form's order, each of its kind, font and colours:
//   picture      STATIC SS_BITMAP, the bitmap for the screen's resolution
//   label        STATIC, as wide as its text in its font
//   caption box  STATIC SS_OWNERDRAW, drawn by DrawCaptionBox
//   entry field  EDIT with a sunken border, its palette's background, no
//                limit on its length
//   push button  BUTTON BS_PUSHBUTTON, never the window's default button,
//                not even while it has the focus, unless the form makes it
//                one that Enter presses when focused
// The controls stand in the form's order, the first on top: the order in
// which the dialog manager (IsDialogMessage, in the event loop) takes them,
// so that Tab and Shift+Tab move through the form's Tab stops, which follow
// that order, and around. (The form's controls do not overlap, so no
// control hides another whatever their stacking.) Enter and Escape do
// nothing (unless the form makes a focused button a default one). A failure
// of a click goes to the window's failure presenter; a failure anywhere else
// in the window's handling of a message ends the program with its message,
// since no box may open in the middle of a move or a destruction. Nothing
// follows the window's size. On a screen of another resolution than 96 to
// the inch, everything, the outer frame included, is scaled by the ratio,
// fonts too, and the renderings at twice the resolution are drawn from 192
// on; moving to a screen of another resolution scales it again.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "Handles.h"
#include "form/Form.h"
#include "form/FormError.h"

namespace ui {

class TForm {
 public:
  // What the window does with the failure of a click: shows it in a box.
  using FailurePresenter = std::function<void(const std::exception&)>;

  // Throws FormError when an image or icon that the form names is missing
  // from the program, or the window cannot be created.
  TForm(const Form& form, HINSTANCE instance, FailurePresenter present_failure);
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  HWND Handle() const { return window_; }

  // Every kind of control is a window, and the control `name` of `kind`,
  // for the members that the build writes from the form (ZavitForm.h).
  template <ControlKind kind>
  using Of = HWND;
  template <ControlKind kind>
  HWND Bind(const char* name) const {
    return Control(name, kind);
  }

  // Once the window is shown: where Windows draws its frame inside borders
  // that it leaves unseen (the resizing margins of Windows 10 and 11), the
  // window grows by them, so that the frame that a user sees stands where
  // the form puts it.
  void FitVisibleFrame();

 protected:
  // The control `name`; throws FormError naming it if the form has no such
  // control or it is of another kind.
  HWND Control(const char* name, ControlKind kind) const;

  // Runs `handler` each time the push button `button` is clicked. A failure
  // that it raises goes to the failure presenter, not on.
  void OnClick(HWND button, std::function<void()> handler);

 private:
  struct Created {
    const FormControl* form = nullptr;
    HWND window = nullptr;
    OwnedBrush background;        // an entry field's
    HBITMAP rendering = nullptr;  // a picture's, at 96 dpi ...
    HBITMAP sharp = nullptr;      // ... and 192, if there is one
    OwnedBitmap scaled;           // at any other resolution
  };
  struct Click {
    HWND button;
    std::function<void()> handler;
  };

  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM w, LPARAM l) noexcept;
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);
  void CreateControls();
  void ApplyResolution(UINT dpi);
  void ApplyPicture(Created& picture);
  void RunClick(HWND button);
  const Created* Find(HWND window) const;

  Form form_;
  std::wstring class_name_;  // the form's, as Windows takes it
  HINSTANCE instance_;
  FailurePresenter present_failure_;
  HWND window_ = nullptr;
  UINT dpi_ = 96;
  std::vector<Created> controls_;
  std::vector<OwnedFont> fonts_;
  std::vector<OwnedBitmap> bitmaps_;  // the renderings of every picture
  OwnedIcon small_icon_;
  OwnedIcon big_icon_;
  bool destroyed_by_owner_ = false;
  HWND focus_ = nullptr;  // the control that has the focus when the window is active
  std::vector<Click> clicks_;
};

}  // namespace ui
