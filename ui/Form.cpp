#include "ui/Form.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QUiLoader>
#include <cmath>

#include "ui/Controls.h"
#include "ui/Images.h"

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
    } else if (class_name == QLatin1String("TEdit")) {
      widget = new TEdit(parent);
    } else {
      return QUiLoader::createWidget(class_name, parent, name);
    }
    widget->setObjectName(name);
    return widget;
  }

 private:
  QWidget* root_;
};

int LogicalDpi(const QWidget& window) {
  const QScreen* screen = window.screen();
  return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : kDesignedDpi;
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

}  // namespace

TForm::TForm(const QString& form_resource) {
  Load(this, form_resource);
  outer_frame_ = QRect(property("position").toPoint(), size());

  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint;
  if (property("stayOnTop").toBool()) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);

  const FormScale scale = ResolutionRule(LogicalDpi(*this), property("fontHeight").toInt(), [this](int pixels) {
    QFont scaled = font();
    scaled.setPixelSize(pixels);
    return QFontMetrics(scaled).height();
  });
  ApplyFonts(scale);
  if (scale.ScalesControls()) {
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      control->setGeometry(scale.Control(control->geometry()));
    }
  }
  ApplyImages();
  move(outer_frame_.topLeft());
  resize(outer_frame_.size());
}

// Images are read here, not by the loader, which would read them by file name
// alone (see ReadImage).
void TForm::ApplyImages() {
  const QVariant icon = property("iconFile");
  if (icon.isValid()) setWindowIcon(QIcon(ReadImage(icon.toString())));
  for (QLabel* label : findChildren<QLabel*>()) {
    const QVariant picture = label->property("pictureFile");
    if (!picture.isValid()) continue;
    label->setPixmap(ReadImage(picture.toString()));
    label->resize(label->pixmap().size());
  }
}

void TForm::ApplyFonts(const FormScale& scale) {
  QList<QWidget*> widgets = findChildren<QWidget*>();
  widgets.prepend(this);
  for (QWidget* widget : widgets) {
    const QVariant height = widget->property("fontHeight");
    if (!height.isValid()) continue;
    QFont font = widget->font();
    font.setPixelSize(scale.FontHeight(height.toInt()));
    widget->setFont(font);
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
