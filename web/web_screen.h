#pragma once

#include "flow/screen.h"

#include <string>

// The drill's Screen operations carried out on the page's elements.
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

private:
    // The descriptions of the two controls a click leaves the focus in, which tell the result and
    // the question.
    void describeFocusTargets();
    // Puts `words` into the live region. Every other time a no-break space follows, so that the
    // same words given twice still change the region and are spoken again.
    void say(const std::string& words);

    bool marked_ = false;
    std::string result_;
    std::string expression_;
};
