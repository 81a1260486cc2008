#include "ui/Images.h"

#include <algorithm>

namespace ui {

QIcon ReadImage(const QString& path) {
  QIcon image(path);
  // The engine skips a file that it cannot read; reading the file itself at
  // its own size also finds one whose header is fine but whose data is not.
  if (image.isNull() || Picture(image, 1.0).isNull()) return {};
  return image;
}

QSize ImageSize(const QIcon& image) {
  const QList<QSize> sizes = image.availableSizes();
  if (sizes.isEmpty()) return {};
  return *std::min_element(sizes.begin(), sizes.end(),
                           [](QSize a, QSize b) { return a.width() * a.height() < b.width() * b.height(); });
}

QPixmap Picture(const QIcon& image, qreal ratio) { return image.pixmap(ImageSize(image), ratio); }

}  // namespace ui
