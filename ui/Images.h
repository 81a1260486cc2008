// Reading the program's own images from its resources.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace ui {

// The image in a BMP or PNG file, together with its rendering at twice the
// resolution where one stands beside it ("coil@2x.bmp" beside "coil.bmp").
// Qt's icon engine adds that rendering when a screen has more than one device
// pixel to the pixel, and picks the rendering that suits a device. Returns a
// null icon if the file itself cannot be read as an image.
QIcon ReadImage(const QString& path);

// The size of the file itself, in pixels: the smallest rendering.
QSize ImageSize(const QIcon& image);

// The image at its own size, for a device with `ratio` device pixels to the
// pixel: 236 x 259 pixels of 2 device pixels each come from the rendering
// at twice the resolution, unscaled.
QPixmap Picture(const QIcon& image, qreal ratio);

}  // namespace ui
