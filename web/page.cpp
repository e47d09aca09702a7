#include "page.h"

#include "web/dom.h"
#include "web/form.h"
#include "window/layout_table.h"

#include <algorithm>

namespace {

using emscripten::val;

std::string idOf(val target) {
    const val id = target["id"];
    return id.isString() ? id.as<std::string>() : std::string();
}

// Enter while an input method is composing belongs to the input method.
bool composing(val event) {
    return event["isComposing"].as<bool>() || event["keyCode"].as<int>() == 229;
}

// The character code a key press delivers, as the handlers know it; 0 for keys without one.
int characterCode(const std::string& key) {
    if (key == "Enter") {
        return flow::enterKey;
    }
    const std::wstring wide = val(key).as<std::wstring>();
    return wide.size() == 1 ? static_cast<int>(wide.front()) : 0;
}

} // namespace

Page::Page() : practice_(screen_) {
    form::build();
    practice_.formLoad();
    // As a desktop window gives its first control the focus: Enter poses the first question.
    screen_.focus(flow::Control::Command1);
}

bool Page::handle(val event) {
    const std::string type = event["type"].as<std::string>();
    if (type == "blur") {
        leftIn_ = idOf(dom::document()["activeElement"]);
        return false;
    }
    const std::string id = idOf(event["target"]);
    if (type == "focusin") {
        const bool comingBack = id == leftIn_;
        leftIn_.clear();
        if (!comingBack && id == "Text1") {
            practice_.text1GotFocus();
        } else if (!comingBack && id == "Text2") {
            practice_.text2GotFocus();
        }
        return false;
    }
    leftIn_.clear();
    if (type == "keydown") {
        return keyDown(id, event);
    }
    if (type == "keyup") {
        // A button clicks on Space's release by itself; keyDown clicked it already.
        return (id == "Command1" || id == "Command2") && event["key"].as<std::string>() == " ";
    }
    if (type == "click" && id == "Command1") {
        practice_.command1Click();
    } else if (type == "click" && id == "Command2") {
        practice_.command2Click();
    }
    return false;
}

bool Page::keyDown(const std::string& id, val event) {
    const std::string key = event["key"].as<std::string>();
    const bool repeat = event["repeat"].as<bool>();
    const bool button = id == "Command1" || id == "Command2";
    const bool clickKey = key == "Enter" || key == " ";
    if (!repeat) {
        clickedBy_ = button && clickKey ? key : std::string();
    }
    if (button && clickKey) {
        // Clicked here, once, rather than by the browser, which repeats Enter while it is held.
        if (!repeat) {
            id == "Command1" ? practice_.command1Click() : practice_.command2Click();
        }
        return true;
    }
    if (id != "Text1" && id != "Text2") {
        return false;
    }
    // A held key acts once: Enter confirms on its first press only, and the key that clicked a
    // button does not go on to type into the box the click put the focus in.
    if (repeat && (key == "Enter" || key == clickedBy_)) {
        return true;
    }
    if (key == "Enter" && composing(event)) {
        return false;
    }
    if (const int code = characterCode(key); code != 0) {
        id == "Text1" ? practice_.text1KeyPress(code) : practice_.text2KeyPress(code);
    }
    return key == "Enter";
}

void Page::fit() {
    const val window = val::global("window");
    const double scale =
        std::min(window["innerWidth"].as<double>() / layout::pixels(layout::client.width),
                 window["innerHeight"].as<double>() / layout::pixels(layout::client.height));
    dom::document()["documentElement"]["style"].call<void>("setProperty", std::string("--scale"),
                                                           val(scale));
}
