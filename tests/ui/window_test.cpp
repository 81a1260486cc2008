// SPDX-License-Identifier: MIT
// The main window on the offscreen platform: the form as built, the
// calculate command with its failures, and the rules behind them.
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

#include "Application.h"
#include "Zavit.h"
#include "box_catcher.h"
#include "calc/fp_error.h"

// Builds a fresh window for each test run, drives it with real key and mouse events, and compares
// what it shows with written-out results. A function whose name ends in _data fills a table, and
// the function of the same name without it runs once per row, with init and cleanup around each
// run. Where a command should fail, a BoxCatcher is set up first, and its records of the failure
// box are checked afterwards. Layout, read from a table on disk, gives the expected controls,
// their stacking order and their tab order; the broken forms are edited copies of the form's own
// resource.
Q_DECLARE_METATYPE(BoxCatcher::Close)

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { ui::application::Initialize(*qApp); }

  // The global frmZavit only refers to the form; window_ owns it. Setting both here gives each row
  // a form without texts or focus left over from the row before.
  void init() {
    window_ = std::make_unique<TfrmZavit>();
    frmZavit = window_.get();
  }
  void cleanup() {
    // The global is cleared first, so that it does not point at a form that is being destroyed.
    frmZavit = nullptr;
    window_.reset();
  }

  void controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    // The name that a screen reader gives each control.
    const QHash<QString, QString> spoken = {
        {"Image1", "Zavojnica u preseku"},
        {"Edit1", "N, Br.namotaja"},
        {"Edit2", "D, cm"},
        {"Edit3", "B, cm"},
        {"Edit4", "L, uH"},
    };
    const QList<LayoutRow> rows = Layout();
    // Layout returns an empty list for a table that it cannot use. Stopping here reports that as a
    // failure, where otherwise there would be no rows to test.
    QVERIFY(!rows.isEmpty());
    for (const LayoutRow& row : rows)
      QTest::newRow(qPrintable(row.name))
          << row.name << row.kind << row.geometry << row.text << spoken.value(row.name, row.text);
  }

  void controls() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    auto* control = window_->findChild<QWidget*>(name);
    QVERIFY(control);
    const QHash<QString, const char*> classes = {{"picture", "ui::TImage"},
                                                 {"label", "QLabel"},
                                                 {"caption box", "ui::TPanel"},
                                                 {"entry field", "QLineEdit"},
                                                 {"push button", "QPushButton"}};
    QVERIFY2(classes.contains(kind), qPrintable(kind));
    QCOMPARE(control->metaObject()->className(), classes.value(kind));
    if (kind == "label") {
      // As wide as its text, in its font.
      QCOMPARE(control->pos(), geometry.topLeft());
      QCOMPARE(control->height(), geometry.height());
      QCOMPARE(control->width(), control->fontMetrics().horizontalAdvance(text));
    } else {
      QCOMPARE(control->geometry(), geometry);
    }
    QCOMPARE(control->property("text").toString(), text);
    QCOMPARE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name), spoken);
    if (auto* panel = qobject_cast<ui::TPanel*>(control)) {
      QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
      QCOMPARE(panel->frameShadow(), QFrame::Raised);
      QCOMPARE(panel->lineWidth(), 1);
      QCOMPARE(panel->alignment(), Qt::AlignCenter);
    }
    if (qobject_cast<ui::TPanel*>(control) || qobject_cast<QLineEdit*>(control)) {
      QCOMPARE(control->font().family(), QStringLiteral("Arial"));
      QCOMPARE(control->font().pixelSize(), 11);
    } else {
      QCOMPARE(control->font().family(), QStringLiteral("System"));
      QCOMPARE(control->font().pixelSize(), 13);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      QCOMPARE(edit->palette().color(QPalette::Base), QColor(192, 192, 192));
      // Silver while a failure box disables the window, with a text that is
      // still read easily there.
      const QPalette& palette = edit->palette();
      QCOMPARE(palette.color(QPalette::Disabled, QPalette::Base), QColor(192, 192, 192));
      const double contrast = Contrast(palette.color(QPalette::Disabled, QPalette::Text),
                                       palette.color(QPalette::Disabled, QPalette::Base));
      QVERIFY2(contrast >= kReadableContrast, qPrintable(QString::number(contrast)));
      QVERIFY(!edit->isReadOnly());
      QCOMPARE(edit->maxLength(), 32767);  // Qt's default: no limit of our own
    }
  }

  void window() {
    QCOMPARE(window_->objectName(), QStringLiteral("frmZavit"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Zavit"));
    QCOMPARE(window_->OuterFrame(), QRect(206, 100, 435, 300));
    QCOMPARE(window_->size(), QSize(435, 300));
    QVERIFY(!window_->isVisible());
    const Qt::WindowFlags flags = window_->windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!window_->windowIcon().isNull());
    QVERIFY(window_->windowIcon().cacheKey() != QApplication::windowIcon().cacheKey());
    QCOMPARE(window_->Image1->pixmap().size(), QSize(236, 259));
    QCOMPARE(QAccessible::queryAccessibleInterface(window_->Image1)->text(QAccessible::Description),
             QStringLiteral("D je precnik zavojnice, B je duzina namotaja"));
    QCOMPARE(window_->Image1->pixmap().toImage().pixelColor(101, 35), QColor(255, 102, 51));  // a wire section
    const QImage bitmap(QStringLiteral(":/zavit/coil.bmp"));
    QCOMPARE(bitmap.format(), QImage::Format_Indexed8);
    QVERIFY(bitmap.colorCount() <= 256);

    // Creation order is stacking order, and the table's.
    QStringList order;
    for (QObject* child : window_->children())
      if (child->isWidgetType()) order << child->objectName();
    QStringList table;
    for (const LayoutRow& row : Layout()) table << row.name;
    QCOMPARE(order, table);
    QCOMPARE(window_->IzracunajL->isDefault(), false);
    QCOMPARE(window_->IzracunajL->autoDefault(), false);
    QVERIFY(window_->IzracunajL->shortcut().isEmpty());
  }

  // The fields as drawn in a disabled window: the darkest pixel of each
  // text stands out from the silver as a readable text does.
  void disabledFieldsReadable() {
    // Checks the measure before relying on it: (1 + 0.05) / (0 + 0.05) is 21, and rounding absorbs
    // the floating-point error.
    QCOMPARE(qRound(Contrast(Qt::black, Qt::white)), 21);
    // Edit4 starts empty. Without a text its darkest pixel would be the silver ground, whose
    // contrast with itself is 1, and the check would fail.
    window_->Edit4->setText(QStringLiteral("3.4970"));
    // Disabling the window disables its child controls too, which is the state they are in while a
    // failure box is open.
    window_->setEnabled(false);
    for (QLineEdit* field : {window_->Edit1, window_->Edit2, window_->Edit3, window_->Edit4}) {
      const QImage drawn = field->grab().toImage();
      QColor darkest(Qt::white);
      // Three pixels are left out at each edge, so that a dark line of the field's frame is not
      // taken for the text.
      for (int y = 3; y < drawn.height() - 3; ++y)
        for (int x = 3; x < drawn.width() - 3; ++x)
          if (qGray(drawn.pixel(x, y)) < qGray(darkest.rgb())) darkest = drawn.pixelColor(x, y);
      const double contrast = Contrast(darkest, QColor(192, 192, 192));
      QVERIFY2(contrast >= kReadableContrast,
               qPrintable(
                   QStringLiteral("%1: %2 on silver, %3 to 1").arg(field->objectName(), darkest.name()).arg(contrast)));
    }
  }

  // The picture is drawn at the resolution of the screen that the window is
  // on, not the primary screen's: shown first on a screen of two device
  // pixels to the pixel beside a primary one of one, then moved to and fro.
  // On the screen of two it is its rendering at twice the resolution, on the
  // other its own, pixel for pixel. Needs the two screens
  // (tests/ui/two_screens.json); on one it is skipped.
  void pictureFollowsTheScreen() {
    QScreen* const plain = QGuiApplication::primaryScreen();
    QScreen* sharp = nullptr;
    for (QScreen* screen : QGuiApplication::screens())
      if (screen->devicePixelRatio() == 2.0) sharp = screen;
    if (plain->devicePixelRatio() != 1.0 || !sharp)
      QSKIP("needs a primary screen of one device pixel to the pixel and another of two");
    const QImage renderings[] = {QImage(QStringLiteral(":/zavit/coil.bmp")).convertToFormat(QImage::Format_RGB32),
                                 QImage(QStringLiteral(":/zavit/coil@2x.bmp")).convertToFormat(QImage::Format_RGB32)};
    window_->move(sharp->geometry().topLeft() + QPoint(100, 100));
    ShowActive();
    for (QScreen* screen : {sharp, plain, sharp}) {
      window_->move(screen->geometry().topLeft() + QPoint(100, 100));
      QVERIFY(QTest::qWaitFor([&] { return window_->screen() == screen; }));
      const QPixmap shown = window_->Image1->pixmap();
      QCOMPARE(shown.devicePixelRatio(), screen->devicePixelRatio());
      QCOMPARE(shown.toImage().convertToFormat(QImage::Format_RGB32), renderings[screen == sharp]);
    }
    // The icons hold both renderings, for the window manager to pick from on
    // each screen.
    for (const QIcon& icon : {window_->windowIcon(), QApplication::windowIcon()})
      QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(32, 32), QSize(64, 64)}));
  }

  // The controls have fixed places: a layout that stretched or moved them with the window would
  // change Edit4's rectangle here.
  void resizingMovesNothing() {
    const QRect before = window_->Edit4->geometry();
    window_->resize(800, 600);
    QCOMPARE(window_->Edit4->geometry(), before);
  }

  void keyboard() {
    // There is a focus widget only while a window of the application is active; without this,
    // focusWidget() would be null in the loop below.
    ShowActive();
    window_->Edit1->setFocus();
    QStringList visited;
    // Five presses visit the four other stops and return to Edit1, which shows that the circle
    // closes and that no other control takes the focus.
    for (int i = 0; i < 5; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"Edit2", "Edit3", "IzracunajL", "Edit4", "Edit1"}));
    // The table's order: its entry fields and button by tab position.
    QList<LayoutRow> sequence;
    for (const LayoutRow& row : Layout())
      if (row.kind == "entry field" || row.kind == "push button") sequence << row;
    std::sort(sequence.begin(), sequence.end(), [](const LayoutRow& a, const LayoutRow& b) { return a.tab < b.tab; });
    QStringList expected;
    for (const LayoutRow& row : sequence) expected << row.name;
    // Sorted, the list starts with Edit1, but the first Tab leaves it. Moving it to the end turns
    // Edit1, Edit2, Edit3, IzracunajL, Edit4 into the order visited.
    expected.move(0, expected.size() - 1);  // starting from Edit1
    QCOMPARE(visited, expected);

    QTest::keyClick(window_->Edit1, Qt::Key_Return);  // Enter calculates nothing
    QCOMPARE(window_->Edit4->text(), QString());
    window_->IzracunajL->setFocus();
    QTest::keyClick(window_->IzracunajL, Qt::Key_Space);
    QCOMPARE(window_->Edit4->text(), QStringLiteral("3.4970"));

    // After a failure's box, the focus is where it was.
    window_->Edit3->setText(QStringLiteral("0"));
    BoxCatcher box(window_.get());
    QTest::keyClick(window_->IzracunajL, Qt::Key_Space);
    QVERIFY(box.shown);
    QVERIFY(HasFocusSoon(window_->IzracunajL));
  }

  // Enter on the button calculates nothing, however often and however the
  // button got the focus: through four rounds of a new N typed, Tab from B
  // (or Shift+Tab from L) to the button and Enter, L stays as it was; Space
  // still calculates after. Real input to the window, as the platform would
  // give it.
  void enterOnTheButton_data() {
    QTest::addColumn<bool>("backwards");  // Shift+Tab from L, not Tab from B
    QTest::addColumn<Qt::Key>("enter");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Tab, Return") << false << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("Tab, keypad Enter") << false << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Shift+Tab, Return") << true << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("Shift+Tab, keypad Enter") << true << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
  }

  void enterOnTheButton() {
    QFETCH(bool, backwards);
    QFETCH(Qt::Key, enter);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    ShowActive();
    QWindow* const window = window_->windowHandle();
    const auto click = [&](QWidget* control) {
      QTest::mouseClick(window, Qt::LeftButton, {}, control->mapTo(window_.get(), control->rect().center()));
    };
    const auto type = [&](QLineEdit* field, const char* text) {
      click(field);
      QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
      for (const char* c = text; *c; ++c) QTest::keyClick(window, *c);
      QCOMPARE(field->text(), QString::fromLatin1(text));
    };
    type(window_->Edit1, "10");
    type(window_->Edit2, "5");
    type(window_->Edit3, "5");
    for (const char* n : {"20", "30", "40", "50"}) {
      type(window_->Edit1, n);
      if (backwards) {
        click(window_->Edit4);
        QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
      } else {
        click(window_->Edit3);
        QTest::keyClick(window, Qt::Key_Tab);
      }
      QCOMPARE(QApplication::focusWidget(), window_->IzracunajL);
      QTest::keyClick(window, enter, modifiers);
      QVERIFY2(window_->Edit4->text().isEmpty(), qPrintable("N = " + QString::fromLatin1(n)));
    }
    QTest::keyClick(window, Qt::Key_Space);
    QCOMPARE(window_->Edit4->text(), QStringLiteral("87.4249"));
  }

  void click_data() {
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("d");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("before");  // Edit4 before the click
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");  // of the failure box, or empty
    const QString old = QStringLiteral("typed");
    const QString zero_div = QStringLiteral("Floating point division by zero.");
    QTest::newRow("defaults") << "10"
                              << "5"
                              << "5"
                              << ""
                              << "3.4970"
                              << "";
    // The text is refused as a whole. Had the 2 before the comma been read, the result would not
    // be 0.0000.
    QTest::newRow("decimal comma counts as 0") << "10"
                                               << "2,5"
                                               << "5" << old << "0.0000"
                                               << "";
    // An empty field counts as 0, so the message is the same as in the next row. After a failure
    // Edit4 keeps its old text.
    QTest::newRow("B empty") << "10"
                             << "5"
                             << "" << old << old << zero_div;
    QTest::newRow("B 0") << "10"
                         << "5"
                         << "0" << old << old << zero_div;
    // N at 0 does not change the message: the next row shows that D decides between a division by
    // zero and an invalid operation.
    QTest::newRow("B 0, N 0") << "0"
                              << "5"
                              << "0" << old << old << zero_div;
    // In floating point 0 / 0 is an invalid operation, not a division by zero, hence the other
    // message.
    QTest::newRow("D and B 0") << "10"
                               << "0"
                               << "0" << old << old << "Invalid floating point operation.";
    // 1e39 is above the largest single-precision number, about 3.4e38. The 1e19 of the next row
    // stays below it even when squared, at 1e38.
    QTest::newRow("N 1e39") << "1e39"
                            << "5"
                            << "5" << old << old << "Floating point overflow.";
    // D equals B as in the first row, while N is 1e18 times as large and D twice: 3.4970 x 1e36 x
    // 2 is about 6.994e36. A result of this size is shown with an exponent and a leading blank
    // instead of four decimals.
    QTest::newRow("exponent form") << "1e19"
                                   << "10"
                                   << "10" << old << " 6.99399317271731245E+0036"
                                   << "";
    QTest::newRow("negative B") << "10"
                                << "5"
                                << "-5" << old << "-3.4970"
                                << "";
    QTest::newRow("typed result replaced") << "100"
                                           << "2"
                                           << "10"
                                           << "38.8"
                                           << "38.7957"
                                           << "";
    // These are the circled numbers 1 and 10: Unicode gives them numeric values, but the
    // calculation does not take them as digits.
    QTest::newRow("beyond Latin-1 counts as 0") << "\u2460\u2469"
                                                << "5"
                                                << "5" << old << "0.0000"
                                                << "";
    QTest::newRow("Latin-1 letter counts as 0") << "10\u00b5"
                                                << "5"
                                                << "5" << old << "0.0000"
                                                << "";
    // D is 254 zeros, a 5 and then xyz. The 5 is character 255, so the letters fall outside what
    // is read and the result is that of D = 5. The field itself keeps the whole text.
    QTest::newRow("first 255 characters") << "10" << QString(254, '0') + "5xyz"
                                          << "5" << old << "3.4970"
                                          << "";
    QTest::newRow("tab before a number") << "\t10"
                                         << "5"
                                         << "5" << old << "0.0000"
                                         << "";
  }

  void click() {
    QFETCH(QString, n);
    QFETCH(QString, d);
    QFETCH(QString, b);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, message);
    ShowActive();
    window_->Edit1->setText(n);
    window_->Edit2->setText(d);
    window_->Edit3->setText(b);
    window_->Edit4->setText(before);

    BoxCatcher box(window_.get());
    QTest::mouseClick(window_->IzracunajL, Qt::LeftButton);

    QCOMPARE(window_->Edit4->text(), after);
    QCOMPARE(window_->Edit1->text(), n);
    QCOMPARE(window_->Edit2->text(), d);
    QCOMPARE(window_->Edit3->text(), b);
    QCOMPARE(box.shown, !message.isEmpty());
    if (box.shown) {
      QCOMPARE(box.text, message);
      QCOMPARE(box.title, ui::application::Title());
      QCOMPARE(box.icon, QMessageBox::Critical);
      QCOMPARE(box.buttons, 1);
      QVERIFY(!box.window_enabled_while_open);
    }
    QVERIFY(window_->isEnabled());
  }

  void failureReleasesTheMouseFirst() {
    ShowActive();
    window_->Label1->grabMouse();
    QCOMPARE(QWidget::mouseGrabber(), window_->Label1);
    BoxCatcher box(window_.get());
    ui::application::Dispatch([] { throw calc::EOverflow(); });
    QVERIFY(box.shown);
    QVERIFY(!box.grab_while_open);
    QCOMPARE(box.text, QStringLiteral("Floating point overflow."));
    QVERIFY(window_->isEnabled());
  }

  // The box belongs to the window: it is opened over it and kept above it
  // as the window is kept on top, and it alone takes input while it is open.
  // However it is closed, the window is usable again with its focus where
  // it was.
  void failureBox_data() {
    // A column's type has to be known to Qt's meta-type system, which is why the enumeration is
    // declared to it at the head of the file.
    QTest::addColumn<BoxCatcher::Close>("close");
    QTest::newRow("a click on OK") << BoxCatcher::Close::kClickOk;
    QTest::newRow("Return") << BoxCatcher::Close::kReturn;
    QTest::newRow("Escape") << BoxCatcher::Close::kEscape;
  }

  void failureBox() {
    QFETCH(BoxCatcher::Close, close);
    ShowActive();
    // An empty B counts as 0, so pressing the button below divides by zero and opens the box.
    window_->Edit3->clear();
    window_->IzracunajL->setFocus();
    BoxCatcher box(window_.get(), 5, close);
    QTest::keyClick(window_->IzracunajL, Qt::Key_Space);
    QVERIFY(box.shown);
    QVERIFY(box.closed);
    QCOMPARE(box.owner, window_.get());
    QVERIFY(box.flags & Qt::WindowStaysOnTopHint);
    QVERIFY(!(box.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!box.window_enabled_while_open);
    // The box belongs to a window that is disabled meanwhile. Were it disabled along with its
    // owner, neither a click nor a key could close it.
    QVERIFY(box.box_enabled_while_open);
    QVERIFY(window_->isEnabled());
    // Activation and focus come back through events after the box has closed, so both are waited
    // for. The window comes first, as its controls have the focus only once it is active.
    QVERIFY(IsActiveSoon(window_.get()));
    QVERIFY(HasFocusSoon(window_->IzracunajL));
  }

  // A result wider than the field is shown from its first character: the
  // field keeps its caret in view, and a new text has it at the start.
  void resultShownFromItsStart() {
    ShowActive();
    QLineEdit* const field = window_->Edit4;
    field->setText(QStringLiteral("a text typed by hand, wider than the field"));
    field->end(false);
    field->grab();  // lays the text out as shown, scrolled to its end
    window_->Edit1->setText(QStringLiteral("1000"));
    window_->Edit2->setText(QStringLiteral("10"));
    window_->Edit3->setText(QStringLiteral("20"));
    QTest::mouseClick(window_->IzracunajL, Qt::LeftButton);
    QCOMPARE(field->text(), QStringLiteral("44233.8967"));
    QCOMPARE(field->cursorPosition(), 0);
    field->grab();
    // The caret's rectangle is in the field's own coordinates. With the first character in view,
    // its centre lies in the left quarter of the field.
    const int start = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    QVERIFY2(start >= 0 && start < field->width() / 4, qPrintable(QString::number(start)));
    // Wider than the field: to show its end the field must scroll.
    field->end(false);
    field->grab();
    const int end = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // If nothing scrolled, the caret would travel the full width of the text from start to end. A
    // shorter way means that the text was moved to the left.
    QVERIFY2(end - start < field->fontMetrics().horizontalAdvance(field->text()),
             qPrintable(QStringLiteral("%1 to %2").arg(start).arg(end)));

    // The same result again leaves the field as the user has it.
    field->setSelection(2, 3);
    QTest::mouseClick(window_->IzracunajL, Qt::LeftButton);
    QCOMPARE(field->selectedText(), QStringLiteral("233"));
    QCOMPARE(field->cursorPosition(), 5);
  }

  // The build checks the form's rules (tests/shared/form_test.cpp); the
  // window checks what it asks of the form it is given. Each row changes one
  // thing of the form, and the window refuses it with a message that names
  // what is wrong.
  void formTheWindowCannotTake_data() {
    QTest::addColumn<std::function<void(ui::Form&)>>("change");
    QTest::addColumn<QStringList>("named");
    const auto control = [](ui::Form& form, const char* name) -> ui::FormControl& {
      return *const_cast<ui::FormControl*>(form.Find(name));
    };
    QTest::newRow("a control missing") << std::function<void(ui::Form&)>([=](ui::Form& form) {
      control(form, "Edit3").name = "Edit33";
    }) << QStringList{"Edit3"};
    QTest::newRow("a control of another kind") << std::function<void(ui::Form&)>([=](ui::Form& form) {
      control(form, "Edit1").kind = ui::ControlKind::kLabel;
    }) << QStringList{"Edit1", "QLabel", "QLineEdit"};
    QTest::newRow("a picture not among the resources") << std::function<void(ui::Form&)>([=](ui::Form& form) {
      control(form, "Image1").picture.file = ":/zavit/coill.bmp";
    }) << QStringList{"Image1", ":/zavit/coill.bmp"};
    QTest::newRow("an icon not among the resources")
        << std::function<void(ui::Form&)>([](ui::Form& form) { form.icon.file = ":/zavit/zavit.bmp"; })
        << QStringList{"frmZavit", ":/zavit/zavit.bmp"};
  }

  void formTheWindowCannotTake() {
    QFETCH(std::function<void(ui::Form&)>, change);
    QFETCH(QStringList, named);
    ui::Form form = ui::ZavitForm();
    change(form);
    try {
      TfrmZavit window(form);
      QFAIL("the form was accepted");
    } catch (const ui::FormError& failure) {
      for (const QString& name : named) QVERIFY2(QString::fromUtf8(failure.what()).contains(name), failure.what());
    }
  }

  void title_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // The shared rule's own cases are in tests/shared; these are what Qt's
    // side adds: the directory taken off, and Qt's lower case.
    QTest::newRow("with directory") << "/opt/ZAVIT/ZAVIT.EXE"
                                    << "Zavit";
    QTest::newRow("a backslash is part of the name") << "/opt/C:\\ZAVIT\\ZAVIT.EXE"
                                                     << "C:\\zavit\\zavit";
    QTest::newRow("points in the directory") << "/opt/zavit-1.0/bin/KALK"
                                             << "Kalk";
    QTest::newRow("beyond ASCII") << "/bin/\u017dAVIT"
                                  << "\u017davit";
  }

  void title() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ui::application::TitleFromFileName(path), title);
  }

  // The failure box's caption is the title cut to 63 characters (the rule's
  // cases are in tests/shared); what Qt's side adds is the way from a
  // QString, where a character beyond 16 bits is two QChars. The program's
  // own run under a long name is in real_window_test.sh.
  void caption_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    const QString emoji = QStringLiteral("\U0001F600");
    const QString a62(62, 'a');
    QTest::newRow("63rd character beyond 16 bits") << a62 + emoji + "c" << a62 + emoji;
    QTest::newRow("characters beyond 16 bits only") << emoji.repeated(70) << emoji.repeated(63);
  }

  void caption() {
    QFETCH(QString, title);
    QFETCH(QString, caption);
    QCOMPARE(ui::application::CaptionFromTitle(title), caption);
  }

 private:
  // A row of the window's layout table (tests/ui/layout.tsv), which the
  // Windows program's tests read too.
  struct LayoutRow {
    QString name;
    QString kind;
    QRect geometry;
    QString text;
    int tab = -1;  // -1: none
  };

  // The table's rows, in creation order; an empty list if the file cannot be
  // read or a row is malformed (and the failure names it).
  static QList<LayoutRow> Layout() {
    QFile file(QStringLiteral(ZAVIT_LAYOUT_TABLE));
    // Text mode turns CR LF into LF. Otherwise a file with Windows line ends would leave a CR on
    // the last field, and "-" would not be recognised.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
      qWarning("cannot read %s", ZAVIT_LAYOUT_TABLE);
      return {};
    }
    QList<LayoutRow> rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
      if (line.isEmpty() || line.startsWith('#')) continue;
      const QStringList fields = line.split('\t');
      // Name, kind, four numbers, text and tab position. split keeps empty fields, so a control
      // without a text still has eight.
      bool numbers = fields.size() == 8;
      int values[4] = {};
      // toInt overwrites the flag each time, so the loop stops at the first bad number; a good one
      // after it would hide the error.
      for (int i = 0; numbers && i < 4; ++i) values[i] = fields[2 + i].toInt(&numbers);
      bool tab_ok = numbers && fields[7] == "-";
      // value(7) gives an empty string for a row that is too short, where fields[7] would be out
      // of range. A row with bad numbers can still get a valid tab here, so both flags are tested
      // below.
      const int tab = tab_ok ? -1 : fields.value(7).toInt(&tab_ok);
      if (!numbers || !tab_ok) {
        qWarning("a malformed row in %s: %s", ZAVIT_LAYOUT_TABLE, qPrintable(line));
        // One bad row discards the whole table, so that a test does not pass on part of it.
        return {};
      }
      rows << LayoutRow{fields[0], fields[1], QRect(values[0], values[1], values[2], values[3]), fields[6], tab};
    }
    return rows;
  }

  // What WCAG 2 asks of a text against its ground.
  static constexpr double kReadableContrast = 4.5;

  // The contrast of two colours as WCAG 2 defines it: the ratio of their
  // relative luminances, each plus 0.05; 1 for one colour, 21 for black on
  // white.
  static double Contrast(const QColor& one, const QColor& other) {
    auto luminance = [](const QColor& colour) {
      auto linear = [](float value) {
        // Undoes the sRGB coding of a channel: dark levels up to 0.04045 lie on a straight line,
        // the others on a power curve. Silver's 192 / 255 is 0.753 and becomes about 0.527.
        return value <= 0.04045f ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
      };
      // The weights add up to 1, so white has luminance 1, and a grey has the value of its single
      // level.
      return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    };
    const double a = luminance(one);
    const double b = luminance(other);
    // The lighter colour is put on top, so the order of the arguments does not matter and the
    // ratio is at least 1. Black on silver gives (0.527 + 0.05) / 0.05, about 11.5.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
  }

  // Writes a copy of the file `from` to `to`, changed by `damage`.

  // Waits, as QTRY_COMPARE would, for `window` to be the active window or
  // `widget` to have the focus. Qt 6.8's QTRY_COMPARE narrows its own
  // timeout (-Wconversion), so the waits are spelt out.
  static bool IsActiveSoon(const QWidget* window) {
    // qWaitFor handles events while it waits, which lets the change of window arrive. It returns
    // as soon as the condition holds, or false when its default time is over.
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
  }
  static bool HasFocusSoon(const QWidget* widget) {
    return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; });
  }

  void ShowActive() {
    window_->show();
    window_->activateWindow();
    // Showing and activating only ask for the change. Keys sent before it has happened could find
    // no focus widget.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }

  // Empty between tests: init fills it and cleanup empties it, so the form is gone before the
  // application object is.
  std::unique_ptr<TfrmZavit> window_;
};

// Supplies main with the application object and runs the private slots. As the class is defined in
// this source file and not in a header, moc's output for it has to be included below.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
