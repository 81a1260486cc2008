// SPDX-License-Identifier: MIT
// Ten thousand random field texts, each followed by a click: the result field
// holds what the library computes for the same texts, or, after a failure
// whose box was shown and closed, what it held before; the window is usable
// again after every click.
#include <QTest>
#include <algorithm>
#include <random>
#include <string>

#include "Application.h"
#include "Zavit.h"
#include "box_catcher.h"
#include "calc/calc.h"

namespace {

// A text of the kinds a person, or a cat on the keyboard, might type.
QString RandomText(std::mt19937& random) {
  static const QString pieces[] = {"0",          "1",  "2",  "5",    "9",     "10",  "123",    ".",      ".",
                                   ",",          "+",  "-",  "e",    "E",     "$",   "A",      "f",      "e-",
                                   "E+",         "e$", " ",  "  ",   "x",     "Z",   "\u00b5", "\u20ac", "\u0436",
                                   "\U0001F600", "\t", "0x", "1e39", "1e-40", "4998"};
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  if (pick(50) == 0) return QString(300, QChar(u"0123456789."[pick(11)]));
  QString text;
  // Mostly short numbers, so that many clicks calculate something.
  if (pick(3) != 0) {
    text = QString::number(pick(100000)) + (pick(2) ? "." + QString::number(pick(1000)) : QString());
    if (pick(4) == 0) text += "e" + QString::number(pick(80) - 40);
    if (pick(6) == 0) text.prepend(pick(2) ? "-" : " ");
    if (pick(8) == 0) text.insert(pick(static_cast<int>(text.size()) + 1), pieces[pick(std::size(pieces))]);
    return text;
  }
  for (int i = pick(8); i >= 0; --i) text += pieces[pick(std::size(pieces))];
  return text;
}

// What a field's text counts as, from its definition: its first 255
// characters, read as bytes when every one of them is a Latin-1 character,
// and as no number (0) when one is not.
calc::Real48 Counted(const QString& text) {
  const QString read = text.left(calc::kMaxTextLength);
  if (std::any_of(read.begin(), read.end(), [](QChar c) { return c.unicode() > 0xff; })) return calc::Real48{};
  std::string bytes;
  for (QChar c : read) bytes += static_cast<char>(c.unicode());
  return calc::TextToReal(bytes);
}

}  // namespace

QtMessageHandler previous_handler = qInstallMessageHandler(nullptr);

class SoakTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    ui::application::Initialize(*qApp);
    // Every box tells that the offscreen platform has no window manager hints.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
      if (!message.contains(QLatin1String("propagateSizeHints"))) previous_handler(type, context, message);
    });
  }

  void tenThousandClicks() {
    TfrmZavit window;
    frmZavit = &window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    std::mt19937 random(2026);
    int failures = 0;
    for (int i = 0; i < 10000; ++i) {
      const QString texts[3] = {RandomText(random), RandomText(random), RandomText(random)};
      window.Edit1->setText(texts[0]);
      window.Edit2->setText(texts[1]);
      window.Edit3->setText(texts[2]);
      const QString before = window.Edit4->text();

      QString expected;
      bool fails = false;
      try {
        const calc::Real48 L = calc::CalculateInductance(Counted(texts[0]), Counted(texts[1]), Counted(texts[2]));
        expected = QString::fromLatin1(calc::RealToText(L, 4, 4));
      } catch (const calc::EMathError&) {
        fails = true;
        expected = before;
      }

      BoxCatcher box(&window, 0);
      QTest::mouseClick(window.IzracunajL, Qt::LeftButton);
      const QString context =
          QStringLiteral("click %1 on \"%2\", \"%3\", \"%4\"").arg(i).arg(texts[0], texts[1], texts[2]);
      QVERIFY2(window.Edit4->text() == expected, qPrintable(context));
      QVERIFY2(box.shown == fails, qPrintable(context));
      QVERIFY2(window.isEnabled(), qPrintable(context));
      failures += fails;
    }
    frmZavit = nullptr;
    qInfo("%d of 10000 clicks failed and showed a box", failures);
    QVERIFY(failures > 100);
    QVERIFY(failures < 9000);
  }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
