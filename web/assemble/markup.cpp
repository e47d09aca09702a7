#include "markup.h"

#include "flow/accessible_names.h"
#include "flow/layout_table.h"
#include "web/element_ids.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace markup {

namespace {

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One element with its attributes, text and children, written out as HTML.
class Element {
public:
    explicit Element(std::string tag) : tag_(std::move(tag)) {}
    Element(std::string tag, const std::string& id) : tag_(std::move(tag)) { set("id", id); }

    Element& set(std::string_view name, std::string_view value) {
        attributes_ += " " + std::string(name) + "=\"" + escaped(value) + "\"";
        return *this;
    }

    Element& flag(std::string_view name) {
        attributes_ += " " + std::string(name);
        return *this;
    }

    Element& text(std::string_view text) {
        content_ += escaped(text);
        return *this;
    }

    Element& add(const Element& child) {
        content_ += child.html();
        return *this;
    }

    std::string html() const {
        const bool empty = tag_ == "input";
        return "<" + tag_ + attributes_ + ">" + (empty ? "" : content_ + "</" + tag_ + ">");
    }

private:
    std::string tag_;
    std::string attributes_;
    std::string content_;
};

// The controls' descriptions, each the text of an element of its own that the control names by
// aria-describedby: WebKit, every iPad browser's engine, exposes no aria-description.
class Descriptions {
public:
    // Sets `element`'s description; `id` is the element's.
    void describe(Element& element, const std::string& id, std::string_view text) {
        const std::string own = id + "-description";
        texts_.add(Element("span", own).text(text));
        element.set("aria-describedby", own);
    }

    // The texts, in a hidden element of their own, which gives them to nothing else.
    Element texts() const { return Element(texts_).flag("hidden"); }

private:
    Element texts_{"div"};
};

std::string px(int twips) {
    return std::to_string(layout::pixels(twips)) + "px";
}

std::string place(layout::Twips place, layout::Twips origin = {}) {
    return "left:" + px(place.left - origin.left) + ";top:" + px(place.top - origin.top) +
           ";width:" + px(place.width) + ";height:" + px(place.height) + ";";
}

std::string css(layout::Colour colour) {
    return "rgb(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue) + ")";
}

std::string colours(layout::Colour background, layout::Colour text) {
    return "background-color:" + css(background) + ";color:" + css(text) + ";";
}

// The design's face first (under its Japanese and its English name), then the Gothic faces each
// platform has: Hiragino on iPad and Mac, BIZ UD, Yu Gothic and Meiryo on Windows, Noto Sans
// CJK JP on Chromebooks and Android, IPA on Linux; then the generic family. The fixed-pitch
// design face takes the fixed-pitch faces first where a platform has one.
std::string families(const char* design) {
    const std::string face = design;
    return face == layout::gothic
               ? "'" + face + "','MS Gothic','Hiragino Kaku Gothic ProN','Hiragino Sans'," +
                     "'BIZ UDGothic','Yu Gothic',YuGothic,Meiryo,'Noto Sans Mono CJK JP'," +
                     "'Noto Sans CJK JP',IPAGothic,IPAexGothic,monospace"
               : "'" + face + "','MS PGothic','Hiragino Kaku Gothic ProN','Hiragino Sans'," +
                     "'BIZ UDPGothic','Yu Gothic',YuGothic,Meiryo,'Noto Sans CJK JP',IPAPGothic," +
                     "IPAexGothic,sans-serif";
}

std::string points(double size) {
    // 20.25pt, not 20.250000pt.
    std::string text = std::to_string(size);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

std::string font(layout::Font font) {
    return "font-family:" + families(font.family) + ";font-size:" + points(font.points) +
           "pt;font-weight:" + (font.bold ? "bold" : "normal") + ";";
}

Element label(flow::Control control, layout::Twips where, layout::Colour background,
              layout::Colour text, layout::Font face) {
    Element element("div", elements::id(control));
    element.set("class", "label")
        .set("style", place(where) + colours(background, text) + font(face))
        .flag("hidden");
    return element;
}

Element answerBox(flow::Control control, layout::Twips where, const char* spoken,
                  const char* description, Descriptions& descriptions) {
    Element box("input", elements::id(control));
    box.set("style",
            place(where) + colours(layout::panelBackground, layout::black) + font(layout::textFont))
        // A full keyboard, so that a touch screen offers the minus sign; nothing corrects the
        // answer.
        .set("inputmode", "text")
        .set("autocomplete", "off")
        .set("autocapitalize", "off")
        .set("enterkeyhint", "done")
        .set("spellcheck", "false")
        .set("aria-label", spoken)
        .flag("hidden");
    descriptions.describe(box, elements::id(control), description);
    return box;
}

Element button(flow::Control control, layout::Twips where, const char* caption, layout::Font face,
               const char* description, Descriptions& descriptions) {
    Element element("button", elements::id(control));
    element.set("type", "button").set("style", place(where) + font(face)).text(caption);
    descriptions.describe(element, elements::id(control), description);
    return element;
}

// A picture drawn by its symbol; none leaves it blank.
Element picture(const std::string& name, std::optional<assets::Picture> shown) {
    Element use("use");
    if (shown) {
        use.set("href", "#" + elements::symbol(*shown));
    }
    Element svg("svg", name);
    svg.add(use);
    return svg;
}

Element banner(const char* name, assets::Picture shown, layout::Twips where, const char* spoken) {
    Element image = picture(name, shown);
    image.set("role", "img").set("aria-label", spoken).set("style", place(where));
    return image;
}

template <std::size_t N>
std::optional<assets::Picture> fixedPicture(const std::array<layout::FixedPicture, N>& fixed,
                                            int slot) {
    const auto found = std::find_if(fixed.begin(), fixed.end(),
                                    [slot](layout::FixedPicture f) { return f.slot == slot; });
    return found == fixed.end() ? std::nullopt : std::optional(found->picture);
}

// One row of slots, read by assistive tools as the row's one text; the slots keep their places
// and show the row's fixed pictures.
template <std::size_t N>
Element row(flow::Row which, int count, layout::Twips (*where)(int),
            const std::array<layout::FixedPicture, N>& fixed) {
    layout::Twips bounds = where(0);
    const layout::Twips last = where(count - 1);
    bounds.width = last.left + last.width - bounds.left;
    for (int i = 0; i < count; ++i) {
        bounds.top = std::min(bounds.top, where(i).top);
    }
    for (int i = 0; i < count; ++i) {
        bounds.height = std::max(bounds.height, where(i).top + where(i).height - bounds.top);
    }
    Element strip("div", elements::rowId(which));
    strip.set("role", "img").set("style", place(bounds));
    for (int i = 0; i < count; ++i) {
        Element slot = picture(elements::slotId(which, i), fixedPicture(fixed, i));
        slot.set("class", "slot").set("aria-hidden", "true").set("style", place(where(i), bounds));
        strip.add(slot);
    }
    return strip;
}

} // namespace

std::string window() {
    using flow::Control;
    Element form("div", "Form1");
    // One window, worked by its keys: a screen reader stays in its focus mode on the buttons too,
    // so the pupil's keys reach the drill rather than its reading commands, and it does not
    // announce each switch between modes.
    form.set("role", "application").set("aria-label", names::title);
    // Form1 keeps its place in the middle of the page (the style sheet's); only its size is set.
    form.set("style", "width:" + px(layout::client.width) + ";height:" + px(layout::client.height) +
                          ";" + colours(layout::formBackground, layout::black));

    // Written in the order they stack: the panel beneath the slots, the boxes above them. The
    // boxes come before the buttons, so that Tab goes a, b, then 判定 or 出題 (never both shown),
    // as the desktop window's focus chain does. 出題 stands before 判定: a button hidden after the
    // focus left it then never leaves the other one at the place in the tree that a screen reader
    // remembers for its focus, which it would take for the focused button gone.
    Descriptions descriptions;
    form.add(banner("Image99", assets::Picture::TitleBanner, layout::image99, names::title));
    Element label2 = label(Control::Label2, layout::label2, layout::label2Background, layout::black,
                           layout::label2Font);
    descriptions.describe(label2.text("第１問"), elements::id(Control::Label2),
                          names::questionNumber);
    form.add(label2);
    // The yellow panel is decoration: nothing to read.
    form.add(label(Control::Label1, layout::label1, layout::panelBackground, layout::black,
                   layout::textFont)
                 .set("aria-hidden", "true"));
    Element shiki = row(flow::Row::Shiki, layout::shikiCount, layout::shiki, layout::shikiPictures);
    descriptions.describe(shiki, elements::rowId(flow::Row::Shiki), names::expressionRow);
    form.add(shiki);
    Element kotae = row(flow::Row::Kotae, layout::kotaeCount, layout::kotae, layout::kotaePictures);
    descriptions.describe(kotae.set("aria-label", names::answerRow),
                          elements::rowId(flow::Row::Kotae), names::answerRowDescription);
    form.add(kotae);
    Element label3 = label(Control::Label3, layout::label3, layout::label3Background,
                           layout::label3Text, layout::label3Font);
    descriptions.describe(label3.set("role", "img"), elements::id(Control::Label3),
                          names::resultDescription);
    form.add(label3);
    form.add(banner("Image20", assets::Picture::CreditBanner, layout::image20, names::credit));

    form.add(answerBox(Control::Text1, layout::text1, names::text1, names::text1Description,
                       descriptions));
    form.add(answerBox(Control::Text2, layout::text2, names::text2, names::text2Description,
                       descriptions));
    // As a desktop window gives its first control the focus: Enter poses the first question.
    form.add(button(Control::Command1, layout::command1, "出題", layout::command1Font,
                    names::command1Description, descriptions)
                 .flag("autofocus"));
    form.add(button(Control::Command2, layout::command2, "判定", layout::command2Font,
                    names::command2Description, descriptions)
                 .flag("hidden"));

    Element announcer("div", elements::announcer);
    announcer.set("role", "status").set("class", "spoken");
    form.add(announcer);
    form.add(descriptions.texts());
    return form.html();
}

} // namespace markup
