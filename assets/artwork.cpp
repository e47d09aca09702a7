/*
 * Maps each Picture to its artwork entry in a constant table indexed by the enum's value. From
 * that entry it derives the SVG's resource path, the palette picture an exercise glyph shows, and
 * the file name of a banner rendered ahead at scale 1 or 2.
 */
#include "artwork.h"

#include <array>
#include <cstddef>

namespace assets {

namespace {

// Every glyph shares one size in logical pixels, so glyph() needs only a name.
constexpr int glyphWidth = 25;
constexpr int glyphHeight = 30;

constexpr Artwork glyph(std::string_view name) {
    return {"glyphs/", name, glyphWidth, glyphHeight};
}

// In the order of Picture.
constexpr std::array table{
    glyph("digit0"),
    glyph("digit1"),
    glyph("digit2"),
    glyph("digit3"),
    glyph("digit4"),
    glyph("digit5"),
    glyph("digit6"),
    glyph("digit7"),
    glyph("digit8"),
    glyph("digit9"),
    glyph("plus"),
    glyph("minus"),
    glyph("equals"),
    glyph("lparen"),
    glyph("rparen"),
    glyph("x"),
    glyph("xsquared"),
    Artwork{"banners/", "title", 496, 65},
    Artwork{"banners/", "credit", 277, 26},
    Artwork{"", "icon", 32, 32},
};

// The table must hold one entry per enumerator up to Icon, so adding a Picture without a row here
// stops the build.
static_assert(table.size() == static_cast<std::size_t>(Picture::Icon) + 1);

} // namespace

Artwork artwork(Picture picture) {
    // at() throws std::out_of_range for a value outside the table, such as an integer cast to
    // Picture.
    return table.at(static_cast<std::size_t>(picture));
}

std::string resource(Picture picture) {
    const Artwork art = artwork(picture);
    // For Plus this gives ":/assets/glyphs/plus.svg"; for Icon, whose folder is empty,
    // ":/assets/icon.svg".
    return ":/assets/" + std::string(art.folder) + std::string(art.name) + ".svg";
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
    // The picture is Digit0's value plus the glyph's underlying value.
    default:
        // Image1 .. Image9 are the digits 1 .. 9.
        return static_cast<Picture>(static_cast<int>(Picture::Digit0) + static_cast<int>(glyph));
    }
}

std::string_view prerendered(Picture picture, int ratio) {
    if (picture == Picture::TitleBanner) {
        // Any other ratio, such as 3, gets an empty name.
        return ratio == 1 ? "title@1x.argb" : ratio == 2 ? "title@2x.argb" : "";
    }
    if (picture == Picture::CreditBanner) {
        return ratio == 1 ? "credit@1x.argb" : ratio == 2 ? "credit@2x.argb" : "";
    }
    return {};
}

} // namespace assets
