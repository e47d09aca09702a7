#pragma once

#include "assets/artwork.h"
#include "exercise/glyph.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <map>
#include <utility>

// The pictures of the glyph palette, banners and icon, rendered from their SVG sources at the
// screen's device pixel ratio so they stay sharp at any scale. Each is rendered once, on first use.
class Palette {
public:
    explicit Palette(qreal devicePixelRatio = 1.0) : ratio_(devicePixelRatio) {}

    QPixmap picture(assets::Picture picture);
    // The palette picture of a glyph; a null pixmap for Image0, which clears a slot.
    QPixmap picture(exercise::Glyph glyph);

    qreal ratio() const { return ratio_; }

    static QIcon windowIcon();

private:
    qreal ratio_;
    std::map<assets::Picture, QPixmap> rendered_;
};

// Renders one picture to an image of `size` device pixels, on a transparent background.
QImage renderImage(assets::Picture picture, QSize size);
// Renders one picture at `ratio` device pixels to the logical pixel, on a transparent background.
QPixmap renderPicture(assets::Picture picture, qreal ratio);
