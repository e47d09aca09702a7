#include "web_screen.h"

#include "assets/artwork.h"
#include "flow/accessible_names.h"
#include "web/browser/dom.h"
#include "web/element_ids.h"

namespace {

bool isBox(flow::Control control) {
    return control == flow::Control::Text1 || control == flow::Control::Text2;
}

const char* textProperty(flow::Control control) {
    return isBox(control) ? "value" : "textContent";
}

} // namespace

void WebScreen::show(flow::Control control) {
    dom::setHidden(elements::id(control), false);
}

void WebScreen::hide(flow::Control control) {
    // The handlers hide only the button just clicked, after they moved the focus away from it.
    dom::hideAfterFocus(elements::id(control));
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
    const std::string id = elements::id(control);
    // The confirmed number in the box the focus is about to leave: Firefox would report the change
    // after the focus move, still calling the box focused, and Orca would read it again.
    if (isBox(control) && !text.empty() && dom::focused() == id) {
        dom::setTextLater(id, textProperty(control), text);
        return;
    }
    dom::setText(id, textProperty(control), text);
}

exercise::Text WebScreen::text(flow::Control control) const {
    const std::string id = elements::id(control);
    dom::settle(id);
    return dom::text(id, textProperty(control));
}

void WebScreen::setGlyph(flow::Row row, int slot, exercise::Glyph glyph) {
    const std::optional<assets::Picture> picture = assets::glyphPicture(glyph);
    dom::showSymbol(elements::slotId(row, slot),
                    picture ? elements::symbol(*picture) : std::string());
}

void WebScreen::focus(flow::Control control) {
    focusTarget_ = control;
    dom::call(elements::id(control), "focus");
}

void WebScreen::selectAll(flow::Control control) {
    dom::call(elements::id(control), "select");
}

void WebScreen::nameExpression(const exercise::Text& spoken) {
    expression_ = exercise::utf8(spoken);
    dom::setAttribute(elements::rowId(flow::Row::Shiki), "aria-label", expression_.c_str());
    toldExpression_ = true;
}

void WebScreen::announceVerdict(std::optional<exercise::Verdict> verdict) {
    const std::string label3 = elements::id(flow::Control::Label3);
    result_ = verdict ? names::verdictName(*verdict) : "";
    // The mark is a picture of a character, named by its verdict; with none yet there is nothing
    // to read, and a picture without a name would be one for a screen reader to stop on.
    dom::setAttribute(label3, verdict ? "aria-label" : "aria-hidden",
                      verdict ? result_.c_str() : "true");
    dom::removeAttribute(label3, verdict ? "aria-hidden" : "aria-label");
    toldResult_ = verdict.has_value();
}

void WebScreen::settle() {
    dom::settle(elements::id(flow::Control::Text1));
    dom::settle(elements::id(flow::Control::Text2));
}

void WebScreen::finishStep() {
    // The result and the question once, after the focus move: as the descriptions of the controls
    // that take the focus they would be read twice, with the focus move and again as a change,
    // since the browsers report the change after the focus move. The question comes with every
    // return to a の答え, as the desktop window's description of the box gives it.
    const bool question = toldExpression_ || focusTarget_ == flow::Control::Text1;
    const std::string words =
        names::sentences({toldResult_ ? result_ : "", question ? expression_ : ""});
    if (!words.empty()) {
        say(words);
    }
    toldResult_ = false;
    toldExpression_ = false;
    focusTarget_.reset();
}

void WebScreen::say(const std::string& words) {
    marked_ = !marked_;
    dom::setText(elements::announcer, "textContent", marked_ ? words + "\u00A0" : words);
}
