// SPDX-License-Identifier: MIT
#include "Platform.h"

#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <cstdlib>

namespace ui {
namespace {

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

// The handler of Qt's messages before the application is created.
QtMessageHandler previous_handler = nullptr;

// Qt's messages while the application is created. A fatal one is its
// failure to start any platform, after which Qt calls abort(); that happens
// where the user names a platform with -platform, which no last resort
// follows, or where the last resort itself is missing. Exits at once
// instead, as a failure to open the window and not as a crash; std::exit
// would run the destructors of a half-made application.
void FatalMeansNoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (previous_handler) previous_handler(type, context, message);
    return;
  }
  if (CaughtStandardError* caught = CaughtStandardError::Current()) caught->Release(false);
  std::fputs(kNoDisplay, stderr);
  std::_Exit(1);
}

}  // namespace

std::unique_ptr<QApplication> CreateApplication(int& argc, char** argv) {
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

}  // namespace ui
