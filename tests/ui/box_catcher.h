// SPDX-License-Identifier: MIT
// Closes the next modal message box and remembers what it showed, so that a
// test can go through a failure of the window. The box is closed as a user
// closes it: with a click on OK, or with Return or Escape from the control
// that has the focus.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class BoxCatcher : public QObject {
 public:
  enum class Close { kClickOk, kReturn, kEscape };

  explicit BoxCatcher(QWidget* window, int poll_ms = 5, Close close = Close::kClickOk) : window_(window) {
    timer_.setInterval(poll_ms);
    connect(&timer_, &QTimer::timeout, this, [this, close] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      // The box has the focus once it is the active window.
      if (close != Close::kClickOk && !box->isActiveWindow()) return;
      timer_.stop();
      shown = true;
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->buttons().size();
      owner = box->parentWidget();
      flags = box->windowFlags();
      window_enabled_while_open = window_->isEnabled();
      box_enabled_while_open = box->isEnabled();
      grab_while_open = QWidget::mouseGrabber() != nullptr;
      if (!box_enabled_while_open) {  // a user could not close it
        box->done(QMessageBox::Ok);
        return;
      }
      switch (close) {
        case Close::kClickOk:
          QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
          break;
        case Close::kReturn:
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
          break;
        case Close::kEscape:
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
          break;
      }
      closed = !box->isVisible();
    });
    timer_.start();
  }

  bool shown = false;
  bool closed = false;  // by the click or the key
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  qsizetype buttons = 0;
  QWidget* owner = nullptr;
  Qt::WindowFlags flags;
  bool window_enabled_while_open = true;
  bool box_enabled_while_open = false;
  bool grab_while_open = true;

 private:
  QWidget* window_;
  QTimer timer_;
};
