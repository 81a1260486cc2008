// SPDX-License-Identifier: MIT
// The yardstick for start-up: the same window with its controls built in
// code, without a form file or resources.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

// Puts up one top-level window of labels, edit fields and a button at fixed pixel positions, then
// runs the Qt event loop. Add builds each control that has text; the label without text is made
// directly in main. Passing the window as parent hands it ownership, so the returned pointers are
// never deleted here.
template <class T>
T* Add(QWidget* window, const QRect& geometry, const QString& text, int font_height, const char* family) {
  auto* control = new T(text, window);
  control->setGeometry(geometry);
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(font_height);
  control->setFont(font);
  return control;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Declared after app, so it is destroyed first, along with its child controls, while the
  // application object still exists.
  QWidget window(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowMinMaxButtonsHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  window.setWindowTitle(QStringLiteral("Zavit"));
  auto* image = new QLabel(&window);
  image->setGeometry(185, 5, 236, 259);
  Add<QLabel>(&window, {16, 168, 151, 16}, QStringLiteral("Koristi decimalnu tacku"), 13, "System");
  Add<QLabel>(&window, {24, 240, 122, 16}, QStringLiteral("Kontakt: projekt Zavit"), 13, "System");
  // Each row leaves a gap for its edit field: the first panel ends at x = 40, the field spans 45
  // to 105 and the second panel starts at 110.
  const struct {
    QRect geometry;
    const char* text;
  } panels[] = {{{10, 25, 30, 20}, "N"}, {{110, 25, 65, 20}, "Br.namotaja"},
                {{10, 50, 30, 20}, "D"}, {{110, 50, 65, 20}, "cm"},
                {{10, 75, 30, 20}, "B"}, {{110, 75, 65, 20}, "cm"}};
  for (const auto& p : panels) {
    auto* panel = Add<QLabel>(&window, p.geometry, QString::fromLatin1(p.text), 11, "Arial");
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAlignment(Qt::AlignCenter);
  }
  Add<QLineEdit>(&window, {45, 25, 60, 20}, QStringLiteral("10"), 11, "Arial");
  Add<QLineEdit>(&window, {45, 50, 60, 20}, QStringLiteral("5"), 11, "Arial");
  Add<QLineEdit>(&window, {45, 75, 60, 20}, QStringLiteral("5"), 11, "Arial");
  Add<QPushButton>(&window, {10, 100, 165, 30}, QStringLiteral("Izracunaj L"), 13, "System");
  Add<QLineEdit>(&window, {45, 135, 60, 20}, QString(), 11, "Arial");
  Add<QLabel>(&window, {110, 135, 65, 20}, QStringLiteral("uH"), 11, "Arial");
  Add<QLabel>(&window, {10, 135, 30, 20}, QStringLiteral("L"), 11, "Arial");
  window.move(206, 100);
  // Sets the size without the window frame.
  window.resize(435, 300);
  window.show();
  return app.exec();
}
