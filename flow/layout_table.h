#pragma once

// Where every control of the window stands, in twips (15 to the logical pixel), with its
// colours, fonts and fixed pictures. Nothing moves or resizes at run time.

#include "assets/artwork.h"

#include <array>

namespace layout {

// Twips to logical pixels (CSS pixels in the browser), to the nearest pixel.
constexpr int pixels(int twips) {
    return (twips + 7) / 15;
}

struct Twips {
    int left;
    int top;
    int width;
    int height;
};

struct Colour {
    int red;
    int green;
    int blue;
};

struct Font {
    const char* family; // the name the design uses; the toolkit layer maps it to a face
    double points;
    bool bold;
};

inline constexpr const char* gothic = "ＭＳ ゴシック";
inline constexpr const char* proportionalGothic = "ＭＳ Ｐゴシック";

inline constexpr Twips client{0, 0, 7620, 3360};
inline constexpr Colour formBackground{192, 255, 192};

inline constexpr Twips image99{120, 40, 7440, 975};
inline constexpr Twips label2{120, 1080, 2295, 495};
inline constexpr Twips label1{120, 1600, 4815, 1260};
inline constexpr Twips text1{1200, 2330, 1095, 495};
inline constexpr Twips text2{3360, 2330, 1095, 495};
inline constexpr Twips command1{5000, 1600, 1215, 1260};
inline constexpr Twips command2{5000, 1600, 1215, 1260};
inline constexpr Twips label3{6240, 1605, 1335, 1215};
inline constexpr Twips image20{3405, 2900, 4155, 390};

inline constexpr int shikiCount = 10;
inline constexpr int kotaeCount = 13;

constexpr Twips shiki(int i) {
    return {480 + 360 * i, 1700, 375, 450};
}
constexpr Twips kotae(int i) {
    return {120 + 360 * i, i == 2 ? 2280 : 2300, 375, 450};
}

// The slot pictures that never change: x² before the expression, and = ( x ) ( x ) of the answer.
struct FixedPicture {
    int slot;
    assets::Picture picture;
};
inline constexpr std::array shikiPictures{FixedPicture{0, assets::Picture::XSquared}};
inline constexpr std::array kotaePictures{
    FixedPicture{0, assets::Picture::Equals},     FixedPicture{1, assets::Picture::LeftParen},
    FixedPicture{2, assets::Picture::X},          FixedPicture{6, assets::Picture::RightParen},
    FixedPicture{7, assets::Picture::LeftParen},  FixedPicture{8, assets::Picture::X},
    FixedPicture{12, assets::Picture::RightParen}};

inline constexpr Colour label2Background{255, 0, 0};
inline constexpr Colour panelBackground{255, 255, 192}; // Label1 and the answer boxes
inline constexpr Colour label3Background{255, 255, 0};
inline constexpr Colour label3Text{255, 0, 0};
inline constexpr Colour black{0, 0, 0};

inline constexpr Font label2Font{proportionalGothic, 24, false};
inline constexpr Font textFont{gothic, 20.25, false};
inline constexpr Font command1Font{gothic, 20.25, true};
inline constexpr Font command2Font{gothic, 21.75, true};
inline constexpr Font label3Font{gothic, 63, false};

} // namespace layout
