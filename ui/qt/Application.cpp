// SPDX-License-Identifier: MIT
#include "Application.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "Images.h"
#include "shared/Failure.h"
#include "shared/Title.h"

namespace ui {
namespace {

std::u16string QtLowerCase(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdU16String();
}

QString& StoredTitle() {
  static QString title;
  return title;
}

}  // namespace

QString application::TitleFromFileName(const QString& path) {
  return QString::fromStdU16String(ui::TitleFromFileName(QFileInfo(path).fileName().toStdU16String(), QtLowerCase));
}

void application::Initialize(QApplication& app) {
  StoredTitle() = TitleFromFileName(QCoreApplication::applicationFilePath());
  // A dock matches the window to its launcher, the desktop entry: on Wayland
  // by the app id, which Qt takes from the entry's name; on X by the class
  // of WM_CLASS, which Qt takes from the application's name and the entry
  // gives as StartupWMClass. Either stays so whatever the executable is
  // called.
  QGuiApplication::setDesktopFileName(QStringLiteral(ZAVIT_APP_ID));
  QCoreApplication::setApplicationName(QStringLiteral("zavit"));
  app.setWindowIcon(ReadImage(QStringLiteral(":/zavit/MAINICON.png")));
  // "System" is the windowing platform's own face; "Arial" has a metric twin.
  QFont::insertSubstitutions(QStringLiteral("System"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(QStringLiteral("Arial"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

const QString& application::Title() { return StoredTitle(); }

QString application::CaptionFromTitle(const QString& title) {
  return QString::fromStdU16String(ui::CaptionFromTitle(title.toStdU16String()));
}

void application::ShowException(const std::exception& failure) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

  const QString message = QString::fromStdString(FailureMessage(failure));
  const QPointer<QWidget> active = QApplication::activeWindow();
  // Disabling a window takes the focus from its controls; it goes back to
  // the one that had it, not to the first in the Tab order.
  const QPointer<QWidget> focus = QApplication::focusWidget();

  // The box belongs to the window that it reports on: the window manager
  // keeps it with that window and above it, Qt centres it there, and on
  // Wayland it is a child of that window's surface. Without an owner it
  // would be a window of its own, which a window kept on top can cover.
  QWidget* owner = active;
  if (!owner) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible() && window->windowType() == Qt::Window) {
        owner = window;
        break;
      }
    }
  }
  QMessageBox box(QMessageBox::Critical, CaptionFromTitle(Title()), message, QMessageBox::Ok, owner);
  // Above a window that is kept on top, under window managers that do not
  // lift a transient window into its owner's layer.
  if (owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) box.setWindowFlag(Qt::WindowStaysOnTopHint);

  QList<QPointer<QWidget>> disabled;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != &box && window->isVisible() && window->isEnabled()) {
      window->setEnabled(false);
      disabled.append(window);
    }
  }
  // A window is disabled with its owner; the box alone is not.
  box.setEnabled(true);
  box.exec();
  for (const QPointer<QWidget>& window : disabled) {
    if (window) window->setEnabled(true);
  }
  if (active) active->activateWindow();
  if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace ui
