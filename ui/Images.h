// Reading the program's own images from its resources.
#pragma once

#include <QPixmap>
#include <QString>

namespace ui {

// Reads a BMP or PNG file, as its suffix says, with Qt's built-in reader
// alone. Left to detect the format, Qt would load every image format plugin
// to ask it, which costs start-up time. Returns a null pixmap on failure.
QPixmap ReadImage(const QString& path);

}  // namespace ui
