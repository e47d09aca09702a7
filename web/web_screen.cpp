#include "web_screen.h"

#include "assets/artwork.h"
#include "web/dom.h"
#include "web/form.h"
#include "window/accessible_names.h"

namespace {

using dom::val;

val element(flow::Control control) {
    return dom::byId(form::id(control));
}

bool isBox(flow::Control control) {
    return control == flow::Control::Text1 || control == flow::Control::Text2;
}

} // namespace

void WebScreen::show(flow::Control control) {
    element(control).set("hidden", false);
}

void WebScreen::hide(flow::Control control) {
    element(control).set("hidden", true);
}

bool WebScreen::isShown(flow::Control control) const {
    return !element(control)["hidden"].as<bool>();
}

void WebScreen::showRow(flow::Row row) {
    dom::byId(form::rowId(row)).set("hidden", false);
}

void WebScreen::hideRow(flow::Row row) {
    // The whole strip, so that assistive tools find no empty row at the start.
    dom::byId(form::rowId(row)).set("hidden", true);
}

void WebScreen::setText(flow::Control control, const exercise::Text& text) {
    element(control).set(isBox(control) ? "value" : "textContent", dom::jsText(text));
}

exercise::Text WebScreen::text(flow::Control control) const {
    return dom::drillText(element(control)[isBox(control) ? "value" : "textContent"]);
}

void WebScreen::setGlyph(flow::Row row, int slot, exercise::Glyph glyph) {
    form::showPicture(row, slot, assets::glyphPicture(glyph));
}

void WebScreen::focus(flow::Control control) {
    element(control).call<void>("focus");
}

void WebScreen::selectAll(flow::Control control) {
    element(control).call<void>("select");
}

void WebScreen::nameExpression(const exercise::Text& spoken) {
    const val words = dom::jsText(spoken);
    expression_ = words.as<std::string>();
    dom::byId(form::rowId(flow::Row::Shiki))
        .call<void>("setAttribute", std::string("aria-label"), words);
    describeFocusTargets();
    say(expression_);
}

void WebScreen::announceVerdict(std::optional<exercise::Verdict> verdict) {
    val label3 = element(flow::Control::Label3);
    result_ = verdict ? names::verdictName(*verdict) : "";
    describeFocusTargets();
    if (!verdict) {
        label3.call<void>("removeAttribute", std::string("aria-label"));
        return;
    }
    label3.call<void>("setAttribute", std::string("aria-label"), result_);
    say(result_);
}

void WebScreen::describeFocusTargets() {
    element(flow::Control::Text1)
        .call<void>("setAttribute", std::string("aria-description"),
                    names::sentences({result_, expression_, names::text1Description}));
    element(flow::Control::Command1)
        .call<void>("setAttribute", std::string("aria-description"),
                    names::sentences({result_, names::command1Description}));
}

void WebScreen::say(const std::string& words) {
    marked_ = !marked_;
    dom::byId(form::announcer).set("textContent", marked_ ? words + "\u00A0" : words);
}
