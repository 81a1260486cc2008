#include "ui/Images.h"

#include <QImageReader>

namespace ui {

QPixmap ReadImage(const QString& path) {
  const QByteArray format = path.section('.', -1).toLower().toLatin1();
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

}  // namespace ui
