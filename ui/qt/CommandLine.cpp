// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace ui {

std::optional<int> AnswerCommandLine(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Computes the inductance of a single-layer air-core coil from its number of turns,\n"
                     "its diameter and its winding length, in a window."));
  // Our own help option: Qt's would add --help-all, which lists options for
  // the window that the program's users never need.
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Displays this help and exits."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Displays the version and exits."));
  parser.addOption(help);
  parser.addOption(version);
  // Qt's own options have a single dash ("-reverse", "-style fusion"): read
  // as bundles of short options they could spell -v or -h.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // Unknown options and file names are not errors: they are ignored.
  parser.parse(arguments);
  if (!parser.isSet(help) && !parser.isSet(version)) return std::nullopt;

  // Only a core application, which needs no display; it names the program
  // in the usage line.
  QCoreApplication core(argc, argv);
  const QByteArray answer = parser.isSet(help)
                                ? parser.helpText().toLocal8Bit()
                                : (QCoreApplication::applicationName() + ' ' + ZAVIT_VERSION + '\n').toLocal8Bit();
  std::printf("%s", answer.constData());
  return 0;
}

}  // namespace ui
