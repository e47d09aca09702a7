#pragma once

#include "assets/artwork.h"

#include <QImage>
#include <QPixmap>
#include <QSize>

namespace assets {

// Renders one picture from its SVG to an image of `size` device pixels, on a transparent
// background.
QImage renderImage(Picture picture, QSize size);

// Renders one picture at `ratio` device pixels to the logical pixel, so that it is drawn sharp
// at its logical size.
QPixmap renderPicture(Picture picture, qreal ratio);

// The device size of a picture at `ratio`: its logical size scaled, rounded up.
QSize deviceSize(Picture picture, qreal ratio);

} // namespace assets
