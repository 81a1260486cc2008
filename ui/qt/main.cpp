// SPDX-License-Identifier: MIT
// Zavit: the inductance of a single-layer air-core coil.
#include <QApplication>
#include <QMessageBox>
#include <memory>

#include "Application.h"
#include "CommandLine.h"
#include "Platform.h"
#include "Zavit.h"

// Starts the program in a fixed order: the command line may answer and end it, then the
// application is made, and the window only after it, since Qt allows no widget without one.
int main(int argc, char* argv[]) {
  if (const std::optional<int> answered = ui::AnswerCommandLine(argc, argv)) return *answered;
  const std::unique_ptr<QApplication> app = ui::CreateApplication(argc, argv);
  if (!app) return 1;
  ui::application::Initialize(*app);
  // Declared after app, so it is destroyed first, while the application still exists.
  std::unique_ptr<TfrmZavit> window;
  try {
    window = std::make_unique<TfrmZavit>();
  } catch (const ui::FormError& failure) {
    QMessageBox::critical(nullptr, ui::application::Title(), QString::fromStdString(failure.what()));
    return 1;
  }
  frmZavit = window.get();
  frmZavit->show();
  return app->exec();
}
