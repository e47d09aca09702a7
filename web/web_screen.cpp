#include "web_screen.h"

#include "assets/artwork.h"
#include "web/dom.h"
#include "web/form.h"
#include "window/accessible_names.h"

namespace {

const char* textProperty(flow::Control control) {
    const bool box = control == flow::Control::Text1 || control == flow::Control::Text2;
    return box ? "value" : "textContent";
}

} // namespace

void WebScreen::show(flow::Control control) {
    dom::setHidden(form::id(control), false);
}

void WebScreen::hide(flow::Control control) {
    dom::setHidden(form::id(control), true);
}

bool WebScreen::isShown(flow::Control control) const {
    return !dom::isHidden(form::id(control));
}

void WebScreen::showRow(flow::Row row) {
    dom::setHidden(form::rowId(row), false);
}

void WebScreen::hideRow(flow::Row row) {
    // The whole strip, so that assistive tools find no empty row at the start.
    dom::setHidden(form::rowId(row), true);
}

void WebScreen::setText(flow::Control control, const exercise::Text& text) {
    dom::setText(form::id(control), textProperty(control), text);
}

exercise::Text WebScreen::text(flow::Control control) const {
    return dom::text(form::id(control), textProperty(control));
}

void WebScreen::setGlyph(flow::Row row, int slot, exercise::Glyph glyph) {
    const std::optional<assets::Picture> picture = assets::glyphPicture(glyph);
    dom::showSymbol(form::slotId(row, slot), picture ? form::symbol(*picture) : std::string());
}

void WebScreen::focus(flow::Control control) {
    dom::call(form::id(control), "focus");
}

void WebScreen::selectAll(flow::Control control) {
    dom::call(form::id(control), "select");
}

void WebScreen::nameExpression(const exercise::Text& spoken) {
    expression_ = exercise::utf8(spoken);
    dom::setAttribute(form::rowId(flow::Row::Shiki), "aria-label", expression_);
    describeFocusTargets();
    say(expression_);
}

void WebScreen::announceVerdict(std::optional<exercise::Verdict> verdict) {
    const std::string label3 = form::id(flow::Control::Label3);
    result_ = verdict ? names::verdictName(*verdict) : "";
    describeFocusTargets();
    if (!verdict) {
        dom::removeAttribute(label3, "aria-label");
        return;
    }
    dom::setAttribute(label3, "aria-label", result_);
    say(result_);
}

void WebScreen::describeFocusTargets() {
    dom::setAttribute(form::id(flow::Control::Text1), "aria-description",
                      names::sentences({result_, expression_, names::text1Description}));
    dom::setAttribute(form::id(flow::Control::Command1), "aria-description",
                      names::sentences({result_, names::command1Description}));
}

void WebScreen::say(const std::string& words) {
    marked_ = !marked_;
    dom::setText(form::announcer, "textContent", marked_ ? words + "\u00A0" : words);
}
