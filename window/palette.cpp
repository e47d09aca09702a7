/*
 * Turns glyphs and named pictures into pixmaps drawn from SVG artwork. renderImage draws one
 * picture into a transparent image of a given pixel size, and renderPicture sizes that image for a
 * device pixel ratio. A Palette caches one pixmap per picture at its own fixed ratio, so a screen
 * of another scale needs a new Palette. The window icon is rendered anew on each call.
 */
#include "palette.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cmath>
#include <optional>

namespace {

std::optional<assets::Picture> pictureOf(exercise::Glyph glyph) {
    using assets::Picture;
    using exercise::Glyph;
    switch (glyph) {
    case Glyph::Image0:
        return std::nullopt;
    case Glyph::Image10:
        return Picture::Digit0;
    case Glyph::Image11:
        return Picture::Plus;
    case Glyph::Image12:
        return Picture::Minus;
    case Glyph::Image21:
        return Picture::X;
    // The offset is the glyph's numeric value, so Image3 gives Digit0 plus 3.
    default:
        // Image1 .. Image9 are the digits 1 .. 9.
        return static_cast<Picture>(static_cast<int>(Picture::Digit0) + static_cast<int>(glyph));
    }
}

} // namespace

QImage renderImage(assets::Picture picture, QSize size) {
    const assets::Artwork art = assets::artwork(picture);
    QSvgRenderer renderer(QString::fromUtf8(art.resource.data(), qsizetype(art.resource.size())));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The fill keeps the corners outside the artwork transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

QPixmap renderPicture(assets::Picture picture, qreal ratio) {
    const assets::Artwork art = assets::artwork(picture);
    // Rounding up keeps the last device pixel: art 20 by 30 at ratio 1.5 gives 30 by 45, and the
    // ratio set below lays it out at 20 by 30 again.
    const QSize size(int(std::ceil(art.width * ratio)), int(std::ceil(art.height * ratio)));
    QPixmap pixmap = QPixmap::fromImage(renderImage(picture, size));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QPixmap Palette::picture(assets::Picture picture) {
    auto found = rendered_.find(picture);
    if (found == rendered_.end()) {
        found = rendered_.emplace(picture, renderPicture(picture, ratio_)).first;
    }
    return found->second;
}

QPixmap Palette::picture(exercise::Glyph glyph) {
    const auto art = pictureOf(glyph);
    return art ? picture(*art) : QPixmap();
}

QIcon Palette::windowIcon() {
    QIcon icon;
    // Each size is rendered directly in pixels, with no device pixel ratio.
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(QPixmap::fromImage(renderImage(assets::Picture::Icon, QSize(size, size))));
    }
    return icon;
}
