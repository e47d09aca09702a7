/*
 * Carries out the drill's Screen operations on the page by element id: each control, row and slot
 * is turned into its id and passed to a single DOM call. The spoken texts are kept in result_ and
 * expression_, so whichever of nameExpression and announceVerdict runs, describeFocusTargets
 * rebuilds both controls' descriptions from the latest of each. Speech goes through the live
 * region by way of say.
 */
#include "web_screen.h"

#include "assets/artwork.h"
#include "flow/accessible_names.h"
#include "web/dom.h"
#include "web/element_ids.h"

namespace {

const char* textProperty(flow::Control control) {
    // The answer boxes hold their text in value; every other control holds it in textContent.
    const bool box = control == flow::Control::Text1 || control == flow::Control::Text2;
    return box ? "value" : "textContent";
}

} // namespace

void WebScreen::show(flow::Control control) {
    dom::setHidden(elements::id(control), false);
}

void WebScreen::hide(flow::Control control) {
    dom::setHidden(elements::id(control), true);
}

bool WebScreen::isShown(flow::Control control) const {
    return !dom::isHidden(elements::id(control));
}

void WebScreen::showRow(flow::Row row) {
    dom::setHidden(elements::rowId(row), false);
}

void WebScreen::hideRow(flow::Row row) {
    // The whole strip, so that assistive tools find no empty row at the start.
    dom::setHidden(elements::rowId(row), true);
}

void WebScreen::setText(flow::Control control, const exercise::Text& text) {
    dom::setText(elements::id(control), textProperty(control), text);
}

exercise::Text WebScreen::text(flow::Control control) const {
    return dom::text(elements::id(control), textProperty(control));
}

void WebScreen::setGlyph(flow::Row row, int slot, exercise::Glyph glyph) {
    const std::optional<assets::Picture> picture = assets::glyphPicture(glyph);
    // A glyph with no picture passes an empty symbol id.
    dom::showSymbol(elements::slotId(row, slot),
                    picture ? elements::symbol(*picture) : std::string());
}

void WebScreen::focus(flow::Control control) {
    dom::call(elements::id(control), "focus");
}

void WebScreen::selectAll(flow::Control control) {
    dom::call(elements::id(control), "select");
}

void WebScreen::nameExpression(const exercise::Text& spoken) {
    // expression_ is stored before describeFocusTargets, which reads it.
    expression_ = exercise::utf8(spoken);
    dom::setAttribute(elements::rowId(flow::Row::Shiki), "aria-label", expression_);
    describeFocusTargets();
    say(expression_);
}

void WebScreen::announceVerdict(std::optional<exercise::Verdict> verdict) {
    const std::string label3 = elements::id(flow::Control::Label3);
    // No verdict clears result_, so the descriptions drop the result before the label's name is
    // removed.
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
    dom::setAttribute(elements::id(flow::Control::Text1), "aria-description",
                      names::sentences({result_, expression_, names::text1Description}));
    dom::setAttribute(elements::id(flow::Control::Command1), "aria-description",
                      names::sentences({result_, names::command1Description}));
}

void WebScreen::say(const std::string& words) {
    // Toggled first, so consecutive calls alternate between plain and marked words.
    marked_ = !marked_;
    dom::setText(elements::announcer, "textContent", marked_ ? words + "\u00A0" : words);
}
