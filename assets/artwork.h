#pragma once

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
    std::string_view resource; // a Qt resource path to an SVG
    int width;                 // logical pixels
    int height;
};

Artwork artwork(Picture picture);

} // namespace assets
