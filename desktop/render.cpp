/*
 * Rasterises a picture's SVG with antialiasing onto a transparent premultiplied ARGB image. The
 * device size is the artwork's logical size times the ratio, rounded up, and renderPicture tags
 * the pixmap with that ratio.
 */
#include "render.h"

#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cmath>

namespace assets {

QImage renderImage(Picture picture, QSize size) {
    QSvgRenderer renderer(QString::fromStdString(resource(picture)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

QSize deviceSize(Picture picture, qreal ratio) {
    const Artwork art = artwork(picture);
    // At ratio 1.5, a 25×10 artwork needs 37.5×15, so it gets 38×15 device pixels.
    return {int(std::ceil(art.width * ratio)), int(std::ceil(art.height * ratio))};
}

QPixmap renderPicture(Picture picture, qreal ratio) {
    QPixmap pixmap = QPixmap::fromImage(renderImage(picture, deviceSize(picture, ratio)));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace assets
