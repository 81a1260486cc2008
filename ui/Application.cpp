// SPDX-License-Identifier: MIT
#include "Application.h"

#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "Images.h"

namespace ui {
namespace {

constexpr int kMaxTitleLength = 63;

QString& StoredTitle() {
  static QString title;
  return title;
}

// Qt's platform that is tried after all others: it needs no display and
// always starts, so an application that finds itself on it has none.
constexpr char kLastResort[] = "minimal";

constexpr char kNoDisplay[] = "zavit: there is no display to open the window on\n";

// Whether a list of Qt's platforms names `name`: "xcb;wayland:option" names
// xcb and wayland.
bool Names(const QByteArray& platforms, const char* name) {
  for (const QByteArray& entry : platforms.split(';'))
    if (entry.split(':').first().trimmed() == name) return true;
  return false;
}

// Chooses the platforms to try, before the application is created, and adds
// the last resort unless the user has chosen it; returns whether it did.
bool ChoosePlatform() {
  QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
  // Wayland after X, should the X server not answer.
  if (platforms.isEmpty()) platforms = qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland" : "xcb;wayland";
  const bool add = !Names(platforms, kLastResort);
  if (add) platforms = platforms + ';' + kLastResort;
  qputenv("QT_QPA_PLATFORM", platforms);
  return add;
}

// Standard error, caught in a temporary file for the time of its life, and
// then passed on unless it is dropped. Qt's platforms and the libraries under
// them (libwayland, libxcb) write to it as each fails; only the last word
// matters. Without a temporary file it is not caught.
class CaughtStandardError {
 public:
  CaughtStandardError() : file_(std::tmpfile()) {
    if (!file_) return;
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    if (saved_ < 0 || dup2(fileno(file_), STDERR_FILENO) < 0) {
      Release(false);
      return;
    }
    current_ = this;
  }
  ~CaughtStandardError() { Release(true); }
  CaughtStandardError(const CaughtStandardError&) = delete;
  CaughtStandardError& operator=(const CaughtStandardError&) = delete;

  // Gives standard error back; what was written to it meanwhile follows if
  // `pass_on`.
  void Release(bool pass_on) {
    if (current_ == this) current_ = nullptr;
    if (!file_) return;
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
      saved_ = -1;
      if (pass_on) PassOn();
    }
    std::fclose(file_);
    file_ = nullptr;
  }

  // The one that is catching, if any.
  static CaughtStandardError* Current() { return current_; }

 private:
  void PassOn() {
    const int fd = fileno(file_);
    if (lseek(fd, 0, SEEK_SET) != 0) return;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
      for (ssize_t at = 0; at < got;) {
        const ssize_t put = write(STDERR_FILENO, buffer + at, static_cast<std::size_t>(got - at));
        if (put <= 0) return;
        at += put;
      }
    }
  }

  static inline CaughtStandardError* current_ = nullptr;
  std::FILE* file_;
  int saved_ = -1;
};

// Qt's messages while the application is created. A fatal one is its
// failure to start any platform, which ends the process by abort() when the
// handler returns; that happens where the user names a platform with
// -platform, which no last resort follows. Exits at once instead, as a
// failure to open the window and not as a crash: std::exit would run the
// destructors of a half-made application.
QtMessageHandler previous_handler = nullptr;
void FatalMeansNoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    previous_handler(type, context, message);
    return;
  }
  if (CaughtStandardError* caught = CaughtStandardError::Current()) caught->Release(false);
  std::fputs(kNoDisplay, stderr);
  std::_Exit(1);
}

}  // namespace

QString Application::TitleFromFileName(const QString& path) {
  const QString name = QFileInfo(path).baseName();
  return name.left(1) + name.mid(1).toLower();
}

std::unique_ptr<QApplication> Application::Create(int& argc, char** argv) {
  const bool last_resort_added = ChoosePlatform();
  std::unique_ptr<QApplication> app;
  {
    CaughtStandardError caught;
    previous_handler = qInstallMessageHandler(FatalMeansNoDisplay);
    app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous_handler);
    if (!last_resort_added || QGuiApplication::platformName() != QLatin1String(kLastResort)) return app;
    app.reset();  // what it says as it ends is dropped too
    caught.Release(false);
  }
  std::fputs(kNoDisplay, stderr);
  return nullptr;
}

void Application::Initialize(QApplication& app) {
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

const QString& Application::Title() { return StoredTitle(); }

QString Application::CaptionFromTitle(const QString& title) {
  qsizetype end = 0;
  for (int characters = 0; characters < kMaxTitleLength && end < title.size(); ++characters) {
    const bool pair = title[end].isHighSurrogate() && end + 1 < title.size() && title[end + 1].isLowSurrogate();
    end += pair ? 2 : 1;
  }
  return title.left(end);
}

void Application::ShowException(const std::exception& failure) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

  QString message = QString::fromUtf8(failure.what());
  if (!message.endsWith('.')) message += '.';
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
