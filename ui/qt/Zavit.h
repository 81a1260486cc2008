// SPDX-License-Identifier: MIT
// The main window: three entry fields for N, D and B, the button that
// calculates, the result field for L, their caption boxes, the coil picture
// and two labels. The layout is the form Zavit.ui, which the build compiles
// in, with a member for each of its controls (ZavitForm.h); this class binds
// them and carries out the one command.
#pragma once

#include "Form.h"
#include "ZavitForm.h"

class TfrmZavit : public ui::TForm, public ui::TfrmZavitControls<ui::TForm> {
  Q_OBJECT

 public:
  // Throws ui::FormError, naming the control, when the form lacks one.
  explicit TfrmZavit(const ui::Form& form = ui::ZavitForm());

  // Reads N, D and B from Edit1 to Edit3 and writes L into Edit4. Catches
  // nothing: a failure leaves Edit4 as it was and goes to the caller.
  void IzracunajLClick(QObject* Sender);
};

// The application's one window.
extern TfrmZavit* frmZavit;
