// SPDX-License-Identifier: MIT
// Closes the next modal message box with its OK button and remembers what it
// showed, so that a test can go through a failure of the window.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

class BoxCatcher : public QObject {
 public:
  explicit BoxCatcher(QWidget* window, int poll_ms = 5) : window_(window) {
    timer_.setInterval(poll_ms);
    connect(&timer_, &QTimer::timeout, this, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      timer_.stop();
      shown = true;
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->buttons().size();
      window_enabled_while_open = window_->isEnabled();
      grab_while_open = QWidget::mouseGrabber() != nullptr;
      box->button(QMessageBox::Ok)->click();
    });
    timer_.start();
  }

  bool shown = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  qsizetype buttons = 0;
  bool window_enabled_while_open = true;
  bool grab_while_open = true;

 private:
  QWidget* window_;
  QTimer timer_;
};
