// SPDX-License-Identifier: MIT
#include "Controls.h"

#include <QEvent>
#include <QPalette>

#include "Images.h"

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

void TImage::SetImage(const QIcon& image) {
  image_ = image;
  ratio_ = 0;
  ShowImage();
}

bool TImage::event(QEvent* event) {
  switch (event->type()) {
    // Qt tells every widget of a window that has moved to another screen;
    // from 6.6 on also of a new resolution of the same screen.
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
      ShowImage();
      break;
    default:
      break;
  }
  return QLabel::event(event);
}

void TImage::ShowImage() {
  const qreal ratio = devicePixelRatioF();
  if (image_.isNull() || ratio == ratio_) return;
  ratio_ = ratio;
  setPixmap(Picture(image_, ratio));
}

}  // namespace ui
