// SPDX-License-Identifier: MIT
#include "Images.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <algorithm>

#include "form/Form.h"

namespace ui {
namespace {

// Reads a file with Qt's built-in reader for the format that its suffix
// names. Left to detect the format, as QIcon's own file reading is, Qt would
// load every image format plugin to ask it, which costs start-up time.
QPixmap ReadFile(const QString& path) {
  QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

}  // namespace

QIcon ReadImage(const QString& path) {
  const QPixmap image = ReadFile(path);
  if (image.isNull()) return {};
  QIcon icon(image);
  const QString sharp = QString::fromStdString(AtTwiceTheResolution(path.toStdString()));
  if (qGuiApp->devicePixelRatio() > 1.0 && QFile::exists(sharp)) icon.addPixmap(ReadFile(sharp));
  return icon;
}

QSize ImageSize(const QIcon& image) {
  const QList<QSize> sizes = image.availableSizes();
  if (sizes.isEmpty()) return {};
  return *std::min_element(sizes.begin(), sizes.end(),
                           [](QSize a, QSize b) { return a.width() * a.height() < b.width() * b.height(); });
}

QPixmap Picture(const QIcon& image, qreal ratio) { return image.pixmap(ImageSize(image), ratio); }

}  // namespace ui
