// SPDX-License-Identifier: MIT
#include "Zavit.h"

#include <string>

#include "Application.h"
#include "shared/Click.h"

TfrmZavit* frmZavit = nullptr;

namespace {

std::u16string FieldText(const QLineEdit& field) { return field.text().toStdU16String(); }

// Puts `text` into `field`, shown from its first character: a line edit
// scrolls to keep its caret in view, and the caret that setText leaves at the
// end would show a text wider than the field by its last characters only.
void ShowFromItsStart(QLineEdit& field, const QString& text) {
  field.setText(text);
  field.setCursorPosition(0);
  // The field scrolls as it paints, from where the old text stood. After a
  // long text seen at its end that first step lands on the end of the new
  // one, and only the next paint reaches the caret; take that step here,
  // off the screen.
  field.grab();
}

}  // namespace

TfrmZavit::TfrmZavit(const ui::Form& form) : TForm(form), TfrmZavitControls(this) {
  connect(IzracunajL, &QPushButton::clicked, this,
          [this] { ui::application::Dispatch([this] { IzracunajLClick(IzracunajL); }); });
}

void TfrmZavit::IzracunajLClick(QObject* /*Sender*/) {
  const QString text = QString::fromStdString(ui::Calculate(FieldText(*Edit1), FieldText(*Edit2), FieldText(*Edit3)));
  // The same text again leaves the field as the user has it: caret and
  // selection too.
  if (Edit4->text() != text) ShowFromItsStart(*Edit4, text);
}
