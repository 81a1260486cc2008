// SPDX-License-Identifier: MIT
#include "Form.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>

#include "Controls.h"
#include "Images.h"

namespace ui {
namespace {

// A form's window is a window to a screen reader too, where Qt would give a
// plain widget the role of a client area.
QAccessibleInterface* AccessibleForm(const QString& /*class_name*/, QObject* object) {
  // Qt asks the installed factories in turn, so null for anything but a TForm that is a window
  // leaves that object to Qt's usual choice.
  auto* form = qobject_cast<TForm*>(object);
  return form && form->isWindow() ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

QFont FontOf(const FormFont& form_font) {
  QFont font(Text(form_font.family));
  // The size is in pixels, the unit of the controls' geometry, not in points, which would vary
  // with the screen's resolution. Qt requires it to be above 0.
  font.setPixelSize(form_font.height);
  return font;
}

QColor ColourOf(const FormColour& colour) { return QColor(colour.red, colour.green, colour.blue); }

// The image `image` that `property` of `owner` names; throws FormError if
// it cannot be read.
QIcon ImageOf(const FormImage& image, const std::string& owner, const char* property) {
  QIcon icon = ReadImage(Text(image.file));
  if (icon.isNull())
    throw FormError("In the window's form, the " + std::string(property) + " of " + owner + ", " + image.file +
                    ", is not an image of this program.");
  return icon;
}

// Makes the widget and sets only what is particular to its kind; the constructor sets the name,
// place, fonts and accessible texts that all kinds share. The parent owns the widget, so it is
// also freed when a later control's image throws.
QWidget* CreateControl(const FormControl& control, QWidget* parent) {
  switch (control.kind) {
    case ControlKind::kPicture: {
      auto* picture = new TImage(parent);
      picture->SetImage(ImageOf(control.picture, control.name, "pictureFile"));
      return picture;
    }
    case ControlKind::kLabel: {
      auto* label = new QLabel(parent);
      label->setText(Text(control.text));
      return label;
    }
    case ControlKind::kCaptionBox: {
      auto* box = new TPanel(parent);
      box->setText(Text(control.text));
      return box;
    }
    case ControlKind::kEntryField: {
      auto* field = new QLineEdit(parent);
      field->setText(Text(control.text));
      // A palette made empty overrides only the roles set on it; a colour that the form leaves out
      // still comes from the style.
      QPalette palette;
      if (control.background) palette.setColor(QPalette::Base, ColourOf(*control.background));
      if (control.disabled_text) palette.setColor(QPalette::Disabled, QPalette::Text, ColourOf(*control.disabled_text));
      field->setPalette(palette);
      return field;
    }
    case ControlKind::kPushButton: {
      auto* button = new QPushButton(parent);
      button->setText(Text(control.text));
      button->setAutoDefault(control.auto_default);
      return button;
    }
  }
  // The constructor uses the result without a test, so a new ControlKind needs its own case above.
  return nullptr;
}

}  // namespace

TForm::TForm(const Form& form) {
  // The static's initializer runs once, so a second form does not install the factory again.
  static const bool accessible = (QAccessible::installFactory(AccessibleForm), true);
  Q_UNUSED(accessible);
  setObjectName(Text(form.name));
  setWindowTitle(Text(form.title));
  setFont(FontOf(form.font));
  setWindowIcon(ImageOf(form.icon, form.name, "iconFile"));
  outer_frame_ = QRect(form.outer_frame.left, form.outer_frame.top, form.outer_frame.width, form.outer_frame.height);
  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint;
  if (form.stay_on_top) flags |= Qt::WindowStaysOnTopHint;
  // This replaces all the window's flags and hides a window already shown, so it comes before the
  // first show.
  setWindowFlags(flags);

  for (const FormControl& control : form.controls) {
    QWidget* widget = CreateControl(control, this);
    widget->setObjectName(Text(control.name));
    widget->setGeometry(control.geometry.left, control.geometry.top, control.geometry.width, control.geometry.height);
    // The font must be set before a label is measured by sizeHint() below.
    if (control.own_font) widget->setFont(FontOf(control.font));
    if (!control.accessible_name.empty()) widget->setAccessibleName(Text(control.accessible_name));
    if (!control.accessible_description.empty()) widget->setAccessibleDescription(Text(control.accessible_description));
    // A picture takes its image's size, a label its text's width in its
    // font (Qt scales both with the screen).
    if (control.kind == ControlKind::kPicture) widget->resize(control.picture.width, control.picture.height);
    if (control.kind == ControlKind::kLabel) widget->resize(widget->sizeHint().width(), control.geometry.height);
  }
  QWidget* previous = nullptr;
  for (const std::string& name : form.tab_order) {
    auto* next = findChild<QWidget*>(Text(name), Qt::FindDirectChildrenOnly);
    // Links neighbours in pairs: A, B, C gives A to B, then B to C. A name that finds no direct
    // child breaks the chain on both sides of it.
    if (previous && next) setTabOrder(previous, next);
    previous = next;
  }
  move(outer_frame_.topLeft());
  // Until the frame's size is known, the client area gets the whole outer size; FitOuterFrame()
  // then takes the frame off.
  resize(outer_frame_.size());
}

bool TForm::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
      // Tried at each of these events until a frame has been seen, then no more, so that later
      // moves and resizes by the user stand.
      if (!frame_fitted_) FitOuterFrame();
      break;
    default:
      break;
  }
  return handled;
}

// Once a window manager has put a frame around the window, the client area
// shrinks so that the frame stands where the form puts the window.
void TForm::FitOuterFrame() {
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  // Equal rectangles mean that there is no frame yet; the flag stays unset and a later event tries
  // again.
  if (frame == client) return;
  // Set before resize() and move(), whose own events come back through event() and would otherwise
  // enter here again.
  frame_fitted_ = true;
  // With an outer size of 400 by 300 and a frame that adds 8 and 30, the client area becomes 392
  // by 270. For a window, move() places the frame's corner, not the client area's.
  resize(outer_frame_.width() - (frame.width() - client.width()),
         outer_frame_.height() - (frame.height() - client.height()));
  move(outer_frame_.topLeft());
}

}  // namespace ui
