#include "artwork.h"

#include <array>
#include <cstddef>

namespace assets {

namespace {

constexpr int glyphWidth = 25;
constexpr int glyphHeight = 30;

constexpr Artwork glyph(std::string_view resource) {
    return {resource, glyphWidth, glyphHeight};
}

// In the order of Picture.
constexpr std::array table{
    glyph(":/assets/glyphs/digit0.svg"),
    glyph(":/assets/glyphs/digit1.svg"),
    glyph(":/assets/glyphs/digit2.svg"),
    glyph(":/assets/glyphs/digit3.svg"),
    glyph(":/assets/glyphs/digit4.svg"),
    glyph(":/assets/glyphs/digit5.svg"),
    glyph(":/assets/glyphs/digit6.svg"),
    glyph(":/assets/glyphs/digit7.svg"),
    glyph(":/assets/glyphs/digit8.svg"),
    glyph(":/assets/glyphs/digit9.svg"),
    glyph(":/assets/glyphs/plus.svg"),
    glyph(":/assets/glyphs/minus.svg"),
    glyph(":/assets/glyphs/equals.svg"),
    glyph(":/assets/glyphs/lparen.svg"),
    glyph(":/assets/glyphs/rparen.svg"),
    glyph(":/assets/glyphs/x.svg"),
    glyph(":/assets/glyphs/xsquared.svg"),
    Artwork{":/assets/banners/title.svg", 496, 65},
    Artwork{":/assets/banners/credit.svg", 277, 26},
    Artwork{":/assets/icon.svg", 32, 32},
};

static_assert(table.size() == static_cast<std::size_t>(Picture::Icon) + 1);

} // namespace

Artwork artwork(Picture picture) {
    return table.at(static_cast<std::size_t>(picture));
}

std::optional<Picture> glyphPicture(exercise::Glyph glyph) {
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
    default:
        // Image1 .. Image9 are the digits 1 .. 9.
        return static_cast<Picture>(static_cast<int>(Picture::Digit0) + static_cast<int>(glyph));
    }
}

std::string_view prerendered(Picture picture, int ratio) {
    if (picture == Picture::TitleBanner) {
        return ratio == 1 ? "title@1x.argb" : ratio == 2 ? "title@2x.argb" : "";
    }
    if (picture == Picture::CreditBanner) {
        return ratio == 1 ? "credit@1x.argb" : ratio == 2 ? "credit@2x.argb" : "";
    }
    return {};
}

} // namespace assets
