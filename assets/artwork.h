#pragma once

#include "exercise/glyph.h"

#include <optional>
#include <string>
#include <string_view>

namespace assets {

// Every picture the program carries.
enum class Picture {
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Plus,
    Minus,
    Equals,
    LeftParen,
    RightParen,
    X,
    XSquared,
    TitleBanner,
    CreditBanner,
    Icon,
};

struct Artwork {
    std::string_view folder; // under assets/: "glyphs/", "banners/" or none
    std::string_view name;   // the SVG's file name less ".svg", the page's symbol name too
    int width;               // logical pixels
    int height;
};

Artwork artwork(Picture picture);

// The Qt resource path of a picture's SVG: ":/assets/glyphs/digit1.svg".
std::string resource(Picture picture);

// The palette picture a glyph shows; none for Image0, which clears a slot.
std::optional<Picture> glyphPicture(exercise::Glyph glyph);

// The file name of a picture rendered ahead at a whole scale (1 or 2), for the pictures the
// first screen shows (the banners); empty for every other picture and scale. The file holds the
// raw pixels, premultiplied ARGB32 in the machine's byte order, row after row.
std::string_view prerendered(Picture picture, int ratio);

} // namespace assets
