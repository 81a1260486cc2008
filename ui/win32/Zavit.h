// SPDX-License-Identifier: MIT
// The main window: three entry fields for N, D and B, the button that
// calculates, the result field for L, their caption boxes, the coil picture
// and two labels. The layout is the form Zavit.ui, which the build compiles
// in; this class binds its controls and carries out the one command.
#pragma once

#include <windows.h>

#include "Window.h"
#include "shared/Form.h"

class TfrmZavit : public ui::TForm {
 public:
  // Throws ui::FormError, naming the control, when the form lacks one. A
  // click's failure goes to `present_failure`.
  TfrmZavit(const ui::Form& form, HINSTANCE instance, FailurePresenter present_failure);

  HWND const Image1;
  HWND const Label1;
  HWND const Label2;
  HWND const Panel1;
  HWND const Panel2;
  HWND const Panel3;
  HWND const Panel4;
  HWND const Panel5;
  HWND const Panel6;
  HWND const Edit1;
  HWND const Edit2;
  HWND const Edit3;
  HWND const IzracunajL;
  HWND const Edit4;
  HWND const Panel8;
  HWND const Panel7;

  // Reads N, D and B from Edit1 to Edit3 and writes L into Edit4. Catches
  // nothing: a failure leaves Edit4 as it was and goes to the caller.
  void IzracunajLClick(HWND Sender);
};

// The application's one window.
extern TfrmZavit* frmZavit;
