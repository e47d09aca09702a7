#pragma once

#include "assets/artwork.h"
#include "exercise/glyph.h"

#include <QIcon>
#include <QPixmap>
#include <map>

// The pictures of the glyph palette, banners and icon at the screen's device pixel ratio, so
// they stay sharp at any scale. Each is made once, on first use.
class Palette {
public:
    explicit Palette(qreal devicePixelRatio = 1.0) : ratio_(devicePixelRatio) {}

    QPixmap picture(assets::Picture picture);
    // The palette picture of a glyph; a null pixmap for Image0, which clears a slot.
    QPixmap picture(exercise::Glyph glyph);

    qreal ratio() const { return ratio_; }

    static QIcon windowIcon();

private:
    // Rendered ahead where the build did so for this scale, else from the SVG now.
    QPixmap load(assets::Picture picture) const;

    qreal ratio_;
    std::map<assets::Picture, QPixmap> rendered_;
};
