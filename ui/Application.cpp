// SPDX-License-Identifier: MIT
#include "ui/Application.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "ui/Images.h"

namespace ui {
namespace {

constexpr int kMaxTitleLength = 63;

QString& StoredTitle() {
  static QString title;
  return title;
}

}  // namespace

QString Application::TitleFromFileName(const QString& path) {
  const QString name = QFileInfo(path).baseName();
  return name.left(1) + name.mid(1).toLower();
}

void Application::ChoosePlatform() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
  // Wayland after X, should the X server not answer.
  qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland" : "xcb;wayland");
}

void Application::Initialize(QApplication& app) {
  StoredTitle() = TitleFromFileName(QCoreApplication::applicationFilePath());
  app.setWindowIcon(ReadImage(QStringLiteral(":/zavit/MAINICON.png")));
  // "System" is the windowing platform's own face; "Arial" has a metric twin.
  QFont::insertSubstitutions(QStringLiteral("System"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(QStringLiteral("Arial"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

const QString& Application::Title() { return StoredTitle(); }

void Application::ShowException(const std::exception& failure) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

  QString message = QString::fromUtf8(failure.what());
  if (!message.endsWith('.')) message += '.';
  QMessageBox box(QMessageBox::Critical, Title().left(kMaxTitleLength), message, QMessageBox::Ok);

  const QPointer<QWidget> active = QApplication::activeWindow();
  // Disabling a window takes the focus from its controls; it goes back to
  // the one that had it, not to the first in the Tab order.
  const QPointer<QWidget> focus = QApplication::focusWidget();
  QList<QPointer<QWidget>> disabled;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != &box && window->isVisible() && window->isEnabled()) {
      window->setEnabled(false);
      disabled.append(window);
    }
  }
  box.exec();
  for (const QPointer<QWidget>& window : disabled) {
    if (window) window->setEnabled(true);
  }
  if (active) active->activateWindow();
  if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace ui
