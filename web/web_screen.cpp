#include "web_screen.h"

#include "assets/artwork.h"
#include "web/dom.h"
#include "web/form.h"
#include "window/accessible_names.h"

namespace {

namespace elements = dom::elements;

const char* textProperty(flow::Control control) {
    const bool box = control == flow::Control::Text1 || control == flow::Control::Text2;
    return box ? "value" : "textContent";
}

} // namespace

void WebScreen::show(flow::Control control) {
    elements::setHidden(form::id(control), false);
}

void WebScreen::hide(flow::Control control) {
    elements::setHidden(form::id(control), true);
}

bool WebScreen::isShown(flow::Control control) const {
    return !elements::isHidden(form::id(control));
}

void WebScreen::showRow(flow::Row row) {
    elements::setHidden(form::rowId(row), false);
}

void WebScreen::hideRow(flow::Row row) {
    // The whole strip, so that assistive tools find no empty row at the start.
    elements::setHidden(form::rowId(row), true);
}

void WebScreen::setText(flow::Control control, const exercise::Text& text) {
    elements::setText(form::id(control), textProperty(control), text);
}

exercise::Text WebScreen::text(flow::Control control) const {
    return dom::drillText(dom::byId(form::id(control))[textProperty(control)]);
}

void WebScreen::setGlyph(flow::Row row, int slot, exercise::Glyph glyph) {
    form::showPicture(row, slot, assets::glyphPicture(glyph));
}

void WebScreen::focus(flow::Control control) {
    elements::call(form::id(control), "focus");
}

void WebScreen::selectAll(flow::Control control) {
    elements::call(form::id(control), "select");
}

void WebScreen::nameExpression(const exercise::Text& spoken) {
    expression_ = exercise::utf8(spoken);
    elements::setAttribute(form::rowId(flow::Row::Shiki), "aria-label", expression_);
    describeFocusTargets();
    say(expression_);
}

void WebScreen::announceVerdict(std::optional<exercise::Verdict> verdict) {
    const std::string label3 = form::id(flow::Control::Label3);
    result_ = verdict ? names::verdictName(*verdict) : "";
    describeFocusTargets();
    if (!verdict) {
        elements::removeAttribute(label3, "aria-label");
        return;
    }
    elements::setAttribute(label3, "aria-label", result_);
    say(result_);
}

void WebScreen::describeFocusTargets() {
    elements::setAttribute(form::id(flow::Control::Text1), "aria-description",
                           names::sentences({result_, expression_, names::text1Description}));
    elements::setAttribute(form::id(flow::Control::Command1), "aria-description",
                           names::sentences({result_, names::command1Description}));
}

void WebScreen::say(const std::string& words) {
    marked_ = !marked_;
    dom::byId(form::announcer).set("textContent", marked_ ? words + "\u00A0" : words);
}
