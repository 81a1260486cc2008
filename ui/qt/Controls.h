// SPDX-License-Identifier: MIT
// The controls that the form names beyond Qt's own: the caption box and the
// picture.
#pragma once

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
// Form.h) and takes that image's size.
class TImage : public QLabel {
  Q_OBJECT

 public:
  explicit TImage(QWidget* parent = nullptr);
};

}  // namespace ui
