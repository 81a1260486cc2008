// SPDX-License-Identifier: MIT
#include "Form.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QUiLoader>
#include <algorithm>
#include <string>
#include <vector>

#include "Controls.h"
#include "Images.h"

namespace ui {
namespace {

// Library paths left empty for the time of its life: a QUiLoader loads every
// designer plugin as it is constructed (the Qt Quick widget's plugin alone
// brings in Qt Quick and QML), and the form needs none of them.
class NoLibraryPaths {
 public:
  NoLibraryPaths() : saved_(QCoreApplication::libraryPaths()) { QCoreApplication::setLibraryPaths({}); }
  ~NoLibraryPaths() { QCoreApplication::setLibraryPaths(saved_); }
  NoLibraryPaths(const NoLibraryPaths&) = delete;
  NoLibraryPaths& operator=(const NoLibraryPaths&) = delete;

 private:
  QStringList saved_;
};

// Creates the form's root as the given window, and our own controls by name.
class FormLoader : public QUiLoader {
 public:
  explicit FormLoader(QWidget* root) : root_(root) {}

  QWidget* createWidget(const QString& class_name, QWidget* parent, const QString& name) override {
    QWidget* widget = nullptr;
    if (!parent && root_) {
      widget = std::exchange(root_, nullptr);
    } else if (class_name == QLatin1String("TPanel")) {
      widget = new TPanel(parent);
    } else if (class_name == QLatin1String("TImage")) {
      widget = new TImage(parent);
    } else {
      return QUiLoader::createWidget(class_name, parent, name);
    }
    widget->setObjectName(name);
    return widget;
  }

 private:
  QWidget* root_;
};

// A form's window is a window to a screen reader too, where Qt would give a
// plain widget the role of a client area.
QAccessibleInterface* AccessibleForm(const QString& /*class_name*/, QObject* object) {
  auto* form = qobject_cast<TForm*>(object);
  return form && form->isWindow() ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

void Load(QWidget* root, const QString& form_resource) {
  QFile file(form_resource);
  if (!file.open(QIODevice::ReadOnly))
    throw FormError("The window's form " + form_resource.toStdString() + " cannot be read.");
  const NoLibraryPaths without_plugins;
  FormLoader loader(root);
  if (loader.load(&file) != root)
    throw FormError("The window's form cannot be loaded: " + loader.errorString().toStdString());
}

// A property that the form gives beyond Qt's own, and the kind of its value.
struct Extra {
  const char* name;
  QMetaType::Type type;
  const char* kind;  // for the message when it is of another kind
  bool required;
};

constexpr Extra kPosition{"position", QMetaType::QPoint, "a point", true};
constexpr Extra kIconFile{"iconFile", QMetaType::QString, "a file name", true};
constexpr Extra kStayOnTop{"stayOnTop", QMetaType::Bool, "true or false", true};
constexpr Extra kPictureFile{"pictureFile", QMetaType::QString, "a file name", true};

Extra FontHeight(bool required) { return {"fontHeight", QMetaType::Int, "a number of pixels above 0", required}; }

std::string Name(const QWidget& widget) { return widget.objectName().toStdString(); }

// Throws FormError unless `widget` gives exactly the extra properties that a
// widget of its place and kind may give, each of its kind, and all that it
// must give. Every property that the loader did not find among a widget's
// own is stored as a dynamic one, so a misspelled name of Qt's lands there
// too.
void CheckExtras(const QWidget& widget, bool root) {
  std::vector<Extra> allowed = {FontHeight(root)};
  if (root) allowed.insert(allowed.end(), {kPosition, kIconFile, kStayOnTop});
  if (qobject_cast<const TImage*>(&widget)) allowed.push_back(kPictureFile);

  for (const QByteArray& name : widget.dynamicPropertyNames()) {
    if (name.startsWith("_q_")) continue;  // Qt's own bookkeeping
    if (std::none_of(allowed.begin(), allowed.end(), [&](const Extra& extra) { return name == extra.name; }))
      throw FormError("In the window's form, " + Name(widget) + " has an unknown property " + name.toStdString() + ".");
  }
  for (const Extra& extra : allowed) {
    const QVariant value = widget.property(extra.name);
    if (!value.isValid()) {
      if (extra.required)
        throw FormError("In the window's form, " + Name(widget) + " lacks the property " + extra.name + ".");
      continue;
    }
    const bool of_its_kind = value.metaType().id() == extra.type &&
                             (extra.type != QMetaType::Int || value.toInt() > 0) &&
                             (extra.type != QMetaType::QString || !value.toString().isEmpty());
    if (!of_its_kind)
      throw FormError("In the window's form, the " + std::string(extra.name) + " of " + Name(widget) + " must be " +
                      extra.kind + ".");
  }
}

// The image that `property` of `widget` names; throws FormError if it
// cannot be read.
QIcon ImageOf(const QWidget& widget, const char* property) {
  const QString path = widget.property(property).toString();
  QIcon image = ReadImage(path);
  if (image.isNull())
    throw FormError("In the window's form, the " + std::string(property) + " of " + Name(widget) + ", " +
                    path.toStdString() + ", cannot be read as an image.");
  return image;
}

}  // namespace

TForm::TForm(const QString& form_resource) {
  static const bool accessible = (QAccessible::installFactory(AccessibleForm), true);
  Q_UNUSED(accessible);
  Load(this, form_resource);
  CheckExtras(*this, true);
  for (const QWidget* control : findChildren<QWidget*>()) CheckExtras(*control, false);

  outer_frame_ = QRect(property("position").toPoint(), size());
  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint;
  if (property("stayOnTop").toBool()) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);

  ApplyFonts();
  ApplyImages();
  move(outer_frame_.topLeft());
  resize(outer_frame_.size());
}

void TForm::ApplyFonts() {
  QList<QWidget*> widgets = findChildren<QWidget*>();
  widgets.prepend(this);
  for (QWidget* widget : widgets) {
    const QVariant height = widget->property("fontHeight");
    if (!height.isValid()) continue;
    QFont font = widget->font();
    font.setPixelSize(height.toInt());
    widget->setFont(font);
  }
}

// Images are read here, not by the loader, which knows nothing of their
// renderings at twice the resolution.
void TForm::ApplyImages() {
  setWindowIcon(ImageOf(*this, "iconFile"));
  for (TImage* image : findChildren<TImage*>()) {
    const QIcon picture = ImageOf(*image, "pictureFile");
    image->setPixmap(Picture(picture, image->devicePixelRatioF()));
    image->resize(ImageSize(picture));
  }
}

bool TForm::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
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
  if (frame == client) return;
  frame_fitted_ = true;
  resize(outer_frame_.width() - (frame.width() - client.width()),
         outer_frame_.height() - (frame.height() - client.height()));
  move(outer_frame_.topLeft());
}

}  // namespace ui
