// The controls that the form names beyond Qt's own: the caption box and the
// entry field with a background colour of its own.
#pragma once

#include <QColor>
#include <QLabel>
#include <QLineEdit>

namespace ui {

// A caption box: a raised bevel one pixel wide, no border line, the caption
// centred on the button-face colour. Not in the Tab sequence.
class TPanel : public QLabel {
  Q_OBJECT

 public:
  explicit TPanel(QWidget* parent = nullptr);
};

// A single-line entry field whose background is `color`.
class TEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QColor color READ color WRITE setColor)

 public:
  explicit TEdit(QWidget* parent = nullptr);
  QColor color() const;
  void setColor(const QColor& color);
};

}  // namespace ui
