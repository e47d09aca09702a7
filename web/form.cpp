/*
 * Builds the browser's window once: it sizes Form1, places the two banners already in the page,
 * and creates the labels, the two slot rows, the buttons, the answer boxes and the live region as
 * children of Form1. Each element gets the id that later lookups depend on. Places and sizes come
 * from the layout table in twips and turn into CSS pixels, written with colours and fonts as one
 * inline style string per element. The helpers also set the accessibility attributes, and
 * showPicture fills a slot by its id, so the rows must exist before any picture is shown.
 */
#include "form.h"

#include "assets/artwork.h"
#include "web/dom.h"
#include "window/accessible_names.h"
#include "window/layout_table.h"

#include <algorithm>

namespace form {

namespace {

using dom::val;

// Each element's style is written in one go: every call across to the page costs more than
// making the whole text here.
std::string px(int twips) {
    // layout::pixels turns twips into whole pixels; the unit is appended as text for inline CSS.
    return std::to_string(layout::pixels(twips)) + "px";
}

// With an origin, left and top become relative to that origin's corner, as slots are within their
// row: a slot at left 1200 in a row whose bounds start at 1000 gets left px(200); width and height
// are never shifted.
std::string place(layout::Twips place, layout::Twips origin = {}) {
    return "left:" + px(place.left - origin.left) + ";top:" + px(place.top - origin.top) +
           ";width:" + px(place.width) + ";height:" + px(place.height) + ";";
}

std::string css(layout::Colour colour) {
    return "rgb(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
           std::to_string(colour.blue) + ")";
}

std::string colours(layout::Colour background, layout::Colour text) {
    return "background-color:" + css(background) + ";color:" + css(text) + ";";
}

// The design's face first (under its Japanese and its English name), then the Gothic faces
// Linux and Android have, then the generic family.
std::string families(const char* design) {
    const std::string face = design;
    // The face is compared by value with layout::gothic: the gothic face gets monospace fallbacks,
    // any other face proportional ones.
    return face == layout::gothic
               ? "\"" + face + "\", \"MS Gothic\", IPAGothic, \"Noto Sans Mono CJK JP\", " +
                     "\"Noto Sans CJK JP\", monospace"
               : "\"" + face + "\", \"MS PGothic\", IPAPGothic, \"Noto Sans CJK JP\", sans-serif";
}

std::string font(layout::Font font) {
    // Size stays in points (pt), as the design gives it, rather than being converted to pixels
    // like the places.
    return "font-family:" + families(font.family) + ";font-size:" + std::to_string(font.points) +
           "pt;font-weight:" + (font.bold ? "bold" : "normal") + ";";
}

val label(val parent, const std::string& name, layout::Twips where, layout::Colour background,
          layout::Colour text, layout::Font face) {
    val element = dom::make("div", name, parent);
    element.set("className", std::string("label"));
    dom::setStyle(element, place(where) + colours(background, text) + font(face));
    // Each label starts hidden, so nothing shows until its hidden property is set to false.
    element.set("hidden", true);
    return element;
}

val answerBox(val parent, const std::string& name, layout::Twips where, const char* spoken,
              const char* description) {
    val box = dom::make("input", name, parent);
    dom::setStyle(box, place(where) + colours(layout::panelBackground, layout::black) +
                           font(layout::textFont));
    // A full keyboard, so that a touch screen offers the minus sign; nothing corrects the answer.
    box.call<void>("setAttribute", std::string("inputmode"), std::string("text"));
    box.call<void>("setAttribute", std::string("autocomplete"), std::string("off"));
    box.call<void>("setAttribute", std::string("autocapitalize"), std::string("off"));
    box.call<void>("setAttribute", std::string("enterkeyhint"), std::string("done"));
    box.set("spellcheck", false);
    box.call<void>("setAttribute", std::string("aria-label"), std::string(spoken));
    box.call<void>("setAttribute", std::string("aria-description"), std::string(description));
    box.set("hidden", true);
    return box;
}

val button(val parent, const std::string& name, layout::Twips where, const char* caption,
           layout::Font face, const char* description) {
    val element = dom::make("button", name, parent);
    // A button element is of type submit by default; type button keeps a press from submitting any
    // enclosing form.
    element.set("type", std::string("button"));
    element.set("textContent", std::string(caption));
    dom::setStyle(element, place(where) + font(face));
    element.call<void>("setAttribute", std::string("aria-description"), std::string(description));
    return element;
}

// One row of slots, read by assistive tools as the row's one text; the slots keep their places.
val row(val parent, flow::Row which, int count, layout::Twips (*where)(int)) {
    layout::Twips bounds = where(0);
    const layout::Twips last = where(count - 1);
    bounds.width = last.left + last.width - bounds.left;
    // Left and width run from slot 0's left edge to the last slot's right edge, so the slots must
    // run left to right and count must be at least one; top becomes the least top of any slot.
    for (int i = 0; i < count; ++i) {
        bounds.top = std::min(bounds.top, where(i).top);
    }
    // Height reaches the lowest bottom: for slots at top 100 height 40 and top 80 height 30, top
    // is 80 and height is max(40, 60, 30) = 60.
    for (int i = 0; i < count; ++i) {
        bounds.height = std::max(bounds.height, where(i).top + where(i).height - bounds.top);
    }
    val strip = dom::make("div", rowId(which), parent);
    dom::setStyle(strip, place(bounds));
    // role img with aria-hidden slots makes the strip one image named by the row's label, rather
    // than a run of empty spans.
    strip.call<void>("setAttribute", std::string("role"), std::string("img"));
    for (int i = 0; i < count; ++i) {
        val slot = dom::make("span", slotId(which, i), strip);
        slot.set("className", std::string("slot"));
        slot.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
        // Each slot's left and top are measured from the strip's bounds, since the slot is the
        // strip's child.
        dom::setStyle(slot, place(where(i), bounds));
    }
    return strip;
}

} // namespace

std::string id(flow::Control control) {
    using flow::Control;
    switch (control) {
    case Control::Label1:
        return "Label1";
    case Control::Label2:
        return "Label2";
    case Control::Label3:
        return "Label3";
    case Control::Text1:
        return "Text1";
    case Control::Text2:
        return "Text2";
    case Control::Command1:
        return "Command1";
    case Control::Command2:
        return "Command2";
    }
    // Reached only for a value outside the listed controls: an empty id.
    return {};
}

void showPicture(flow::Row row, int slot, std::optional<assets::Picture> picture) {
    // No picture passes an empty template id, which showTemplate turns into an empty slot.
    if (!picture) {
        dom::elements::showTemplate(slotId(row, slot), {});
        return;
    }
    // The picture ":/assets/glyphs/digit1.svg" stands in the page as the template "glyph-digit1".
    const std::string_view resource = assets::artwork(*picture).resource;
    // With no slash, rfind's npos plus one wraps to 0 and the whole resource is the stem; with no
    // dot, find's npos keeps the whole stem.
    const auto stem = resource.substr(resource.rfind('/') + 1);
    dom::elements::showTemplate(slotId(row, slot),
                                "glyph-" + std::string(stem.substr(0, stem.find('.'))));
}

std::string rowId(flow::Row row) {
    return row == flow::Row::Shiki ? "shiki" : "kotae";
}

std::string slotId(flow::Row row, int slot) {
    // The row id followed by the slot number, so slot 0 of Kotae is kotae0.
    return rowId(row) + std::to_string(slot);
}

void build() {
    // Form1 keeps its place in the middle of the page (the style sheet's); only its size is set.
    val form = dom::byId("Form1");
    dom::setStyle(form, "width:" + px(layout::client.width) +
                            ";height:" + px(layout::client.height) + ";" +
                            colours(layout::formBackground, layout::black));
    val image99 = dom::byId("Image99");
    dom::setStyle(image99, place(layout::image99));
    image99.set("alt", std::string(names::title));

    // Made in the order they stack: the panel beneath the slots, the boxes above them. The
    // buttons come before the boxes, so that Tab goes 出題, 判定, a, b as on the desktop.
    val label2 = label(form, "Label2", layout::label2, layout::label2Background, layout::black,
                       layout::label2Font);
    label2.set("textContent", std::string("第１問"));
    label2.call<void>("setAttribute", std::string("aria-description"),
                      std::string(names::questionNumber));
    val label1 = label(form, "Label1", layout::label1, layout::panelBackground, layout::black,
                       layout::textFont);
    // The yellow panel is decoration: nothing to read.
    label1.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));

    // Both rows must be made before the pictures below are shown, because showPicture finds each
    // slot by its id.
    val shiki = row(form, flow::Row::Shiki, layout::shikiCount, layout::shiki);
    shiki.call<void>("setAttribute", std::string("aria-description"),
                     std::string(names::expressionRow));
    val kotae = row(form, flow::Row::Kotae, layout::kotaeCount, layout::kotae);
    kotae.call<void>("setAttribute", std::string("aria-label"), std::string(names::answerRow));
    kotae.call<void>("setAttribute", std::string("aria-description"),
                     std::string(names::answerRowDescription));
    for (const layout::FixedPicture fixed : layout::shikiPictures) {
        showPicture(flow::Row::Shiki, fixed.slot, fixed.picture);
    }
    for (const layout::FixedPicture fixed : layout::kotaePictures) {
        showPicture(flow::Row::Kotae, fixed.slot, fixed.picture);
    }

    val label3 = label(form, "Label3", layout::label3, layout::label3Background, layout::label3Text,
                       layout::label3Font);
    label3.call<void>("setAttribute", std::string("role"), std::string("img"));
    label3.call<void>("setAttribute", std::string("aria-description"),
                      std::string(names::resultDescription));
    val image20 = dom::byId("Image20");
    // Appending an element already in the document moves it, so Image20 now stacks after Label3
    // inside Form1.
    form.call<void>("append", image20);
    dom::setStyle(image20, place(layout::image20));
    image20.set("alt", std::string(names::credit));

    val command1 = button(form, "Command1", layout::command1, "出題", layout::command1Font,
                          names::command1Description);
    val command2 = button(form, "Command2", layout::command2, "判定", layout::command2Font,
                          names::command2Description);
    // Of the two buttons, only Command1 starts visible.
    command2.set("hidden", true);
    answerBox(form, "Text1", layout::text1, names::text1, names::text1Description);
    answerBox(form, "Text2", layout::text2, names::text2, names::text2Description);

    // role status makes the div a polite live region, so a change to its text is spoken without
    // moving the focus.
    val announcer = dom::make("div", form::announcer, form);
    announcer.call<void>("setAttribute", std::string("role"), std::string("status"));
    announcer["classList"].call<void>("add", std::string("spoken"));
}

} // namespace form
