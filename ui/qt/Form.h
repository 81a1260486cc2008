// SPDX-License-Identifier: MIT
// A window whose layout is a Qt Designer form stored as a resource. The form's
// root is the window itself; its controls are created as children in the
// form's order, which is also their stacking order. Beyond Qt's own
// properties a form gives:
//   position (on the root): where the window stands on the screen;
//   fontHeight (on the root, and on any control that has a font of its own):
//     character height in pixels;
//   iconFile (on the root): the window's icon, a BMP or PNG file;
//   stayOnTop (on the root): whether the window is kept above ordinary ones;
//   pictureFile (on a TImage): the picture it shows, a BMP or PNG file.
// Everything the form names is checked as it is read: a missing control, a
// missing, unknown or misspelled property, a value of the wrong kind or an
// image that cannot be read stops the start with a FormError naming it.
//
// Sizes and positions are in pixels of 96 to the inch. On a finer screen Qt
// scales the window and every control together, fonts included, and the
// images' renderings at twice the resolution (see Images.h) keep them sharp.
//
// The root's size and position give the outer frame, window-manager frame
// included.
#pragma once

#include <QMetaObject>
#include <QRect>
#include <QWidget>

#include "shared/FormError.h"

namespace ui {

class TForm : public QWidget {
  Q_OBJECT

 public:
  explicit TForm(const QString& form_resource);

  // The outer frame that the form asks for.
  QRect OuterFrame() const { return outer_frame_; }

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
  void ApplyFonts();
  void ApplyImages();
  void FitOuterFrame();

  QRect outer_frame_;
  bool frame_fitted_ = false;
};

}  // namespace ui
