// A window whose layout is a Qt Designer form stored as a resource. The form's
// root is the window itself; its controls are created as children in the
// form's order, which is also their stacking order. Beyond Qt's own
// properties a form may give:
//   fontHeight (on any widget): character height in pixels at 96 dpi;
//   position (on the root): where the window stands on the screen;
//   iconFile (on the root): the window's icon, a BMP or PNG file;
//   pictureFile (on a label): the picture it shows, sized to it;
//   stayOnTop (on the root): keep the window above ordinary windows.
// The root's size and position give the outer frame, window-manager frame
// included.
#pragma once

#include <QRect>
#include <QWidget>
#include <stdexcept>

#include "ui/Resolution.h"

namespace ui {

// A form that cannot be read, or lacks a control that the program needs.
class FormError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TForm : public QWidget {
 public:
  // The designed geometry of the controls is fitted to the screen's logical
  // resolution by ResolutionRule.
  explicit TForm(const QString& form_resource);

  // The outer frame that the form asks for.
  QRect OuterFrame() const { return outer_frame_; }

 protected:
  // Returns the control `name` as a T; throws FormError naming it if the
  // form has no such control or it is of another kind.
  template <class T>
  T* Control(const char* name) const {
    T* control = findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!control) throw FormError(std::string("The window's form has no control ") + name + ".");
    return control;
  }

  bool event(QEvent* event) override;

 private:
  void ApplyImages();
  void ApplyFonts(const FormScale& scale);
  void FitOuterFrame();

  QRect outer_frame_;
  bool frame_fitted_ = false;
};

}  // namespace ui
