// SPDX-License-Identifier: MIT
#include "Zavit.h"

#include <string>
#include <utility>

#include "Text.h"
#include "shared/Click.h"

TfrmZavit* frmZavit = nullptr;

namespace {

std::u16string FieldText(HWND field) { return ui::ToU16(ui::WindowText(field)); }

// The result's bytes, each the character of its code (they are ASCII).
std::wstring ResultText(const std::string& bytes) {
  std::wstring text(bytes.size(), L'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) text[i] = static_cast<unsigned char>(bytes[i]);
  return text;
}

}  // namespace

TfrmZavit::TfrmZavit(const ui::Form& form, HINSTANCE instance, FailurePresenter present_failure)
    : TForm(form, instance, std::move(present_failure)), TfrmZavitControls(this) {
  OnClick(IzracunajL, [this] { IzracunajLClick(IzracunajL); });
}

void TfrmZavit::IzracunajLClick(HWND /*Sender*/) {
  const std::wstring text = ResultText(ui::Calculate(FieldText(Edit1), FieldText(Edit2), FieldText(Edit3)));
  // The same text again leaves the field as the user has it: caret and
  // selection too.
  if (ui::WindowText(Edit4) == text) return;
  SetWindowTextW(Edit4, text.c_str());
  // Shown from its first character, however long.
  SendMessageW(Edit4, EM_SETSEL, 0, 0);
  SendMessageW(Edit4, EM_SCROLLCARET, 0, 0);
}
