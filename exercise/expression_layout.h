#pragma once

#include "glyph.h"

#include <array>
#include <cstddef>

namespace exercise {

// What x² + px + q puts into the slot rows: the glyphs of shiki(1) .. shiki(9), and the gap
// slots of kotae that the answer boxes cover, all blanked.
struct ExpressionLayout {
    static constexpr std::size_t firstShiki = 1;
    static constexpr std::array<int, 6> kotaeGaps{3, 9, 4, 10, 5, 11};

    std::array<Glyph, 9> shiki{};

    // The glyph of shiki(slot), for slot 1 .. 9.
    Glyph at(std::size_t slot) const { return shiki.at(slot - firstShiki); }
    bool operator==(const ExpressionLayout&) const = default;
};

// p and q are non-zero with |p|, |q| <= 99.
ExpressionLayout layoutExpression(int p, int q);

} // namespace exercise
