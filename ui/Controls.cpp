/*
 * Sets the controls' look through Qt's own frame and palette, so neither class paints anything
 * itself.
 */
#include "ui/Controls.h"

#include <QPalette>

namespace ui {

TPanel::TPanel(QWidget* parent) : QLabel(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setAlignment(Qt::AlignCenter);
  // The role only picks the palette colour; the automatic fill is what paints it.
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

QColor TEdit::color() const { return palette().color(QPalette::Base); }

void TEdit::setColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Base, color);
  setPalette(p);
}

}  // namespace ui
