/*
 * Supplies each picture as a pixmap at the palette's device pixel ratio, keeping it in a map from
 * its first request on. load uses raw pixels carried as a Qt resource when the ratio is whole, a
 * carried name exists and the byte count matches, and otherwise renders from the SVG. The window
 * icon uses an engine that renders each size only when asked for it.
 */
#include "palette.h"

#include "desktop/render.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QString>
#include <string_view>

QPixmap Palette::load(assets::Picture picture) const {
    const int whole = static_cast<int>(ratio_);
    // A ratio such as 1.5 never uses carried pixels; at 2.0, whole is 2 and the name for scale 2
    // is asked for, and an empty name falls through to rendering.
    const std::string_view ahead = whole == ratio_ ? assets::prerendered(picture, whole) : "";
    if (!ahead.empty()) {
        const QResource carried(QStringLiteral(":/prerendered/") +
                                QString::fromUtf8(ahead.data(), qsizetype(ahead.size())));
        const QSize size = assets::deviceSize(picture, ratio_);
        // A 100×20 picture at ratio 2 is 200×40 device pixels at four bytes each, so the resource
        // must hold exactly 32000 bytes; any other size is rendered instead.
        if (carried.isValid() && carried.size() == qint64(size.width()) * size.height() * 4) {
            const QImage image(
                carried.data(), size.width(), size.height(), size.width() * 4,
                QImage::Format_RGB32); // the banners are opaque: no alpha to scan for
            QPixmap pixmap = QPixmap::fromImage(image);
            pixmap.setDevicePixelRatio(ratio_);
            return pixmap;
        }
    }
    return assets::renderPicture(picture, ratio_);
}

QPixmap Palette::picture(assets::Picture picture) {
    auto found = rendered_.find(picture);
    if (found == rendered_.end()) {
        found = rendered_.emplace(picture, load(picture)).first;
    }
    return found->second;
}

QPixmap Palette::picture(exercise::Glyph glyph) {
    const auto art = assets::glyphPicture(glyph);
    return art ? picture(*art) : QPixmap();
}

namespace {

// Renders the icon only at the sizes asked for, when they are asked for: the offscreen platform
// asks for none, X11 for the few it offers the window manager.
class IconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QPixmap::fromImage(assets::renderImage(assets::Picture::Icon, size));
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    }
    QIconEngine* clone() const override { return new IconEngine; }
};

} // namespace

QIcon Palette::windowIcon() {
    return QIcon(new IconEngine);
}
