#pragma once

#include "flow/screen.h"

#include <optional>
#include <string>

// The drill's Screen operations carried out on the page's elements, in the order a screen reader
// needs them: the browsers report a step's changes to it in an order of their own, the focus
// move first, so what must not be heard before or after the focus move is written a moment
// later (dom.h).
class WebScreen : public flow::Screen {
public:
    void show(flow::Control control) override;
    void hide(flow::Control control) override;
    bool isShown(flow::Control control) const override;
    void showRow(flow::Row row) override;
    void hideRow(flow::Row row) override;
    void setText(flow::Control control, const exercise::Text& text) override;
    exercise::Text text(flow::Control control) const override;
    void setGlyph(flow::Row row, int slot, exercise::Glyph glyph) override;
    void focus(flow::Control control) override;
    void selectAll(flow::Control control) override;
    void nameExpression(const exercise::Text& spoken) override;
    void announceVerdict(std::optional<exercise::Verdict> verdict) override;

    // Before a handler: the boxes hold every text written into them, also one held back.
    void settle();
    // After a handler: speaks the result and the question the step told, once, through the live
    // region.
    void finishStep();

private:
    // Puts `words` into the live region. Every other time a no-break space follows, so that the
    // same words given twice still change the region and are spoken again.
    void say(const std::string& words);

    bool marked_ = false;
    std::string result_;
    std::string expression_;
    // What the current step told, and the control it gave the focus.
    bool toldResult_ = false;
    bool toldExpression_ = false;
    std::optional<flow::Control> focusTarget_;
};
