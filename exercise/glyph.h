#pragma once

namespace exercise {

// The palette pictures the expression row can show, named as the window's palette names them.
enum class Glyph {
    Image0, // blank
    Image1,
    Image2,
    Image3,
    Image4,
    Image5,
    Image6,
    Image7,
    Image8,
    Image9,
    Image10, // the digit 0
    Image11, // +
    Image12, // −
    Image21, // x
};

// The glyph of one decimal digit 0..9.
constexpr Glyph digitGlyph(int digit) {
    return digit == 0 ? Glyph::Image10
                      : static_cast<Glyph>(static_cast<int>(Glyph::Image0) + digit);
}

} // namespace exercise
