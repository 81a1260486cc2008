// SPDX-License-Identifier: MIT
// A window made from a form (form/Form.h), as the code that Qt's uic
// writes for a Designer form makes one: the form's root is the window
// itself; its controls are created as children in the form's order, which
// is also their stacking order, each of its kind, place, text, font and
// colours, and the Tab order is the form's. A label is as wide as its text
// in its font, whatever width the form gives it. The form was checked by the
// build; what is checked here is what the program asks of it: that a
// control the window binds is there, of its kind, and that the images it
// names are among the program's resources.
//
// Sizes and positions are in pixels of 96 to the inch. On a finer screen Qt
// scales the window and every control together, fonts included, and the
// images' renderings at twice the resolution (see Images.h) keep them sharp.
//
// The form's outer frame is the window's, window-manager frame included.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <string>

#include "Controls.h"
#include "form/Form.h"
#include "form/FormError.h"

namespace ui {

// The class of each kind of control.
template <ControlKind kind>
struct ControlClass;
template <>
struct ControlClass<ControlKind::kPicture> {
  using type = TImage;
};
template <>
struct ControlClass<ControlKind::kLabel> {
  using type = QLabel;
};
template <>
struct ControlClass<ControlKind::kCaptionBox> {
  using type = TPanel;
};
template <>
struct ControlClass<ControlKind::kEntryField> {
  using type = QLineEdit;
};
template <>
struct ControlClass<ControlKind::kPushButton> {
  using type = QPushButton;
};

class TForm : public QWidget {
  Q_OBJECT

 public:
  // Throws FormError, naming the file, when an image of the form is not
  // among the program's resources.
  explicit TForm(const Form& form);

  // The outer frame that the form asks for.
  QRect OuterFrame() const { return outer_frame_; }

  // The class of each kind of control, and the control `name` of `kind`,
  // for the members that the build writes from the form (ZavitForm.h).
  template <ControlKind kind>
  using Of = typename ControlClass<kind>::type*;
  template <ControlKind kind>
  Of<kind> Bind(const char* name) const {
    return Control<typename ControlClass<kind>::type>(name);
  }

 protected:
  // Returns the control `name` as a T; throws FormError naming it if the
  // form has no such control or it is of another kind.
  template <class T>
  T* Control(const char* name) const {
    QObject* found = findChild<QObject*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!found) throw FormError(std::string("The window's form has no control ") + name + ".");
    T* control = qobject_cast<T*>(found);
    if (!control) {
      throw FormError(std::string("The window's form has the control ") + name + " as a " +
                      found->metaObject()->className() + ", which is not a " + T::staticMetaObject.className() + ".");
    }
    return control;
  }

  bool event(QEvent* event) override;

 private:
  void FitOuterFrame();

  QRect outer_frame_;
  bool frame_fitted_ = false;
};

}  // namespace ui
