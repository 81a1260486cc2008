// SPDX-License-Identifier: MIT
// Reading the program's own images from its resources.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace ui {

// The image in a BMP or PNG file, as its suffix says, together with its
// rendering at twice the resolution ("coil@2x.bmp" beside "coil.bmp") where
// one stands beside it and a screen has more than one device pixel to the
// pixel, as Qt itself adds one to an icon read from a file. Qt's icon engine
// then picks the rendering that suits each device. Returns a null icon if the
// file itself cannot be read as an image.
QIcon ReadImage(const QString& path);

// The size of the file itself, in pixels: the smallest rendering.
QSize ImageSize(const QIcon& image);

// The image at its own size, for a device with `ratio` device pixels to the
// pixel: at a ratio of 2, the rendering at twice the resolution, unscaled.
QPixmap Picture(const QIcon& image, qreal ratio);

}  // namespace ui
