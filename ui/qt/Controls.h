// SPDX-License-Identifier: MIT
// The controls that the form names beyond Qt's own: the caption box and the
// picture.
#pragma once

#include <QIcon>
#include <QLabel>

namespace ui {

// A caption box: a raised bevel one pixel wide, no border line, the caption
// centred on the button-face colour. Not in the Tab sequence.
class TPanel : public QLabel {
  Q_OBJECT

 public:
  explicit TPanel(QWidget* parent = nullptr);
};

// A picture: shows the one image that its form gives it (pictureFile, see
// Form.h) and takes that image's size. The rendering shown is the one for the
// screen that the window is on, chosen again when the window moves to a
// screen of another resolution.
class TImage : public QLabel {
  Q_OBJECT

 public:
  explicit TImage(QWidget* parent = nullptr);

  void SetImage(const QIcon& image);

 protected:
  bool event(QEvent* event) override;

 private:
  void ShowImage();

  QIcon image_;
  qreal ratio_ = 0;  // of the rendering shown; 0 before the first
};

}  // namespace ui
