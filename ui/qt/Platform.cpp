// SPDX-License-Identifier: MIT
#include "Platform.h"

#include <QApplication>
#include <QByteArray>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <utility>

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

// Takes "-platform NAME" (or "--platform NAME", which Qt takes too) off the
// command line: the platform that a user names there is tried as if named
// in QT_QPA_PLATFORM, with the last resort after it.
QByteArray TakePlatformArgument(int& argc, char** argv) {
  QByteArray named;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const bool platform = std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0;
    if (platform && i + 1 < argc) {
      named = argv[++i];
    } else {
      argv[kept++] = argv[i];
    }
  }
  argv[kept] = nullptr;
  argc = kept;
  return named;
}

// The platforms to try: the user's choice, or X where a display is named
// and Wayland where a compositor may be (after X, should the X server not
// answer). Nothing where there is nothing to try: libwayland, asked for a
// compositor without a runtime directory to find it in, would say so on
// standard error itself.
QByteArray ChoosePlatforms(int& argc, char** argv) {
  QByteArray platforms = TakePlatformArgument(argc, argv);
  if (platforms.isEmpty()) platforms = qgetenv("QT_QPA_PLATFORM");
  if (platforms.isEmpty()) {
    QByteArrayList found;
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) found << "xcb";
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
      found << "wayland";
    platforms = found.join(';');
  }
  return platforms;
}

// What Qt says while it tries each platform: why one that cannot start does
// not, which matters only if the one that starts is not the last resort.
// Kept until the application has its platform.
// A fatal one (no platform at all, not even the last resort: a broken
// installation) ends the program as soon as this returns: all of it is
// said then.
QStringList held_messages;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  held_messages << qFormatLogMessage(type, context, message);
  if (type != QtFatalMsg) return;
  for (const QString& held : std::exchange(held_messages, {})) std::fprintf(stderr, "%s\n", qPrintable(held));
}

}  // namespace

std::unique_ptr<QApplication> CreateApplication(int& argc, char** argv) {
  QByteArray platforms = ChoosePlatforms(argc, argv);
  if (platforms.isEmpty()) {
    std::fputs(kNoDisplay, stderr);
    return nullptr;
  }
  // The last resort after them, unless the user has chosen it.
  const bool last_resort_added = !Names(platforms, kLastResort);
  if (last_resort_added) platforms += QByteArray(";") + kLastResort;
  qputenv("QT_QPA_PLATFORM", platforms);

  const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  const QStringList said = std::exchange(held_messages, {});
  if (last_resort_added && QGuiApplication::platformName() == QLatin1String(kLastResort)) {
    // What it says as it ends is dropped too.
    qInstallMessageHandler(HoldMessage);
    app.reset();
    qInstallMessageHandler(previous);
    held_messages.clear();
    std::fputs(kNoDisplay, stderr);
    return nullptr;
  }
  for (const QString& message : said) std::fprintf(stderr, "%s\n", qPrintable(message));
  return app;
}

}  // namespace ui
