// SPDX-License-Identifier: MIT
// The main window: three entry fields for N, D and B, the button that
// calculates, the result field for L, their caption boxes, the coil picture
// and two labels. The layout is the form Zavit.ui, which the build compiles
// in; this class binds its controls and carries out the one command.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Controls.h"
#include "Form.h"

class TfrmZavit : public ui::TForm {
  Q_OBJECT

 public:
  // Throws ui::FormError, naming the control, when the form lacks one.
  explicit TfrmZavit(const ui::Form& form = ui::ZavitForm());

  ui::TImage* const Image1;
  QLabel* const Label1;
  QLabel* const Label2;
  ui::TPanel* const Panel1;
  ui::TPanel* const Panel2;
  ui::TPanel* const Panel3;
  ui::TPanel* const Panel4;
  ui::TPanel* const Panel5;
  ui::TPanel* const Panel6;
  QLineEdit* const Edit1;
  QLineEdit* const Edit2;
  QLineEdit* const Edit3;
  QPushButton* const IzracunajL;
  QLineEdit* const Edit4;
  ui::TPanel* const Panel8;
  ui::TPanel* const Panel7;

  // Reads N, D and B from Edit1 to Edit3 and writes L into Edit4. Catches
  // nothing: a failure leaves Edit4 as it was and goes to the caller.
  void IzracunajLClick(QObject* Sender);
};

// The application's one window.
extern TfrmZavit* frmZavit;
