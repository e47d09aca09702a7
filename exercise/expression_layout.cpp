/*
 * Lays out x² + px + q across the expression slots: the sign of p, its digits unless it is 1, x,
 * then the sign and digits of q. Slots past the last one written keep Image0, so they stay blank.
 */
#include "expression_layout.h"

#include <cassert>
#include <cstdlib>

namespace exercise {

namespace {

// Zero gives the blank glyph rather than a sign.
Glyph signGlyph(int value) {
    if (value > 0) {
        return Glyph::Image11;
    }
    return value < 0 ? Glyph::Image12 : Glyph::Image0;
}

} // namespace

ExpressionLayout layoutExpression(int p, int q) {
    assert(std::abs(p) <= 99 && std::abs(q) <= 99);
    ExpressionLayout layout;
    auto slot = [&layout](std::size_t index) -> Glyph& { return layout.shiki.at(index - 1); };

    slot(1) = signGlyph(p);

    // The coefficient 1 is not written: x follows its sign directly.
    const int m = std::abs(p) % 100;
    // k is the slot of x: p = −12 writes −, 1, 2 in slots 1 to 3 and x in slot 4, while p = 1 puts
    // x straight into slot 2.
    std::size_t k = 2;
    if (m >= 10) {
        slot(2) = digitGlyph(m / 10);
        slot(3) = digitGlyph(m % 10);
        k = 4;
    } else if (m >= 2) {
        slot(2) = digitGlyph(m);
        k = 3;
    }
    slot(k) = Glyph::Image21;

    slot(k + 1) = signGlyph(q);
    const int n = std::abs(q) % 100;
    if (n >= 10) {
        slot(k + 2) = digitGlyph(n / 10);
        slot(k + 3) = digitGlyph(n % 10);
    } else {
        slot(k + 2) = digitGlyph(n);
    }
    return layout;
}

} // namespace exercise
