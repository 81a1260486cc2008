// SPDX-License-Identifier: MIT
#include "Controls.h"

#include <QPalette>

namespace ui {

TPanel::TPanel(QWidget* parent) : QLabel(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setAlignment(Qt::AlignCenter);
  setBackgroundRole(QPalette::Button);
  // A QLabel leaves its background unpainted by default, so without this fill the Button role set
  // above would not show.
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

TImage::TImage(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

}  // namespace ui
