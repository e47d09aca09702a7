#include "page.h"

#include "flow/layout_table.h"
#include "web/browser/dom.h"

#include <algorithm>
#include <emscripten/emscripten.h>
#include <utility>

namespace {

// Enter while an input method is composing belongs to the input method.
bool composing(const Event& event) {
    return event.isComposing || event.keyCode == 229;
}

bool named(const Event& event) {
    return !event.code.empty() && event.code != "Unidentified";
}

// The physical key of a keydown, for its held state. WebKitGTK names none for the input method's
// keydowns; one of them that ends a composition is most often Enter's, which commits it.
std::string_view pressedKey(const Event& event) {
    if (named(event)) {
        return event.code;
    }
    return composing(event) ? "Enter" : "";
}

HeldKeys::From origin(const Event& event) {
    if (!composing(event)) {
        return HeldKeys::From::Keyboard;
    }
    return named(event) ? HeldKeys::From::InputMethod : HeldKeys::From::InputMethodGuessed;
}

// The character code a key press delivers, as the handlers know it; 0 for keys without one.
int characterCode(std::string_view key) {
    if (key == "Enter") {
        return flow::enterKey;
    }
    const exercise::Text text = exercise::fromUtf8(key);
    return text.size() == 1 ? static_cast<int>(text.front()) : 0;
}

bool isButton(std::string_view id) {
    return id == "Command1" || id == "Command2";
}

bool isBox(std::string_view id) {
    return id == "Text1" || id == "Text2";
}

} // namespace

Page::Page() : practice_(screen_) {
    // 出題 has the focus from the page itself (autofocus), without a layout of the page here.
    practice_.formLoad();
}

bool Page::handle(const Event& event) {
    if (event.type == Event::Type::Blur || event.type == Event::Type::Hidden) {
        heldKeys_.forget();
        if (event.type == Event::Type::Blur) {
            leftIn_ = dom::focused();
        }
        return false;
    }
    if (event.type == Event::Type::FocusIn) {
        const bool comingBack = event.target == leftIn_;
        leftIn_.clear();
        if (!comingBack && event.target == "Text1") {
            practice_.text1GotFocus();
        } else if (!comingBack && event.target == "Text2") {
            practice_.text2GotFocus();
        }
        return false;
    }
    if (event.type != Event::Type::MouseDown) {
        leftIn_.clear();
    }
    // The handler and the key's own typing find the boxes as last written; afterwards the result
    // and the question the handler gave are told once.
    screen_.settle();
    const bool handled = act(event);
    screen_.finishStep();
    return handled;
}

bool Page::act(const Event& event) {
    const bool key = event.type == Event::Type::KeyDown;
    const bool mouse = event.type == Event::Type::MouseDown;
    // The key a keydown is of (none for a click), and where it came from.
    const std::string_view pressed = pressedKey(event);
    const HeldKeys::From from = origin(event);
    // A doubtful Enter told a new press by this key or click acts first, where it was pressed:
    // nothing has moved the focus since.
    if (std::exchange(enterWaits_, false) && (key || mouse) &&
        heldKeys_.pressedBefore(pressed, from)) {
        const std::string focus = dom::focused();
        keyDown({Event::Type::KeyDown, focus, "Enter", "Enter"}, false);
    }
    if (mouse) {
        // As on the desktop, only the buttons and the boxes take the focus: a click or tap on the
        // panel, a label, a slot, a banner or the window leaves it, and the typed answer, where
        // they are.
        return !isButton(event.target) && !isBox(event.target);
    }
    if (key) {
        switch (heldKeys_.press(pressed, event.repeat, from, event.time, emscripten_get_now())) {
        case HeldKeys::Press::New:
            return keyDown(event, false);
        case HeldKeys::Press::Repeat:
            return keyDown(event, true);
        case HeldKeys::Press::Doubtful:
            // Enter acts once told a new press, and Space on a button on its keyup, unless a
            // repeat comes first; any other key is a new press.
            enterWaits_ = event.key == "Enter";
            return enterWaits_ || (event.key == " " && isButton(event.target)) ||
                   keyDown(event, false);
        }
    }
    if (event.type == Event::Type::KeyUp) {
        // A button clicks on Space's release by itself; keyDown clicked it already.
        const bool space = isButton(event.target) && event.key == " ";
        if (heldKeys_.release(event.code, event.keyCode == 229, event.time, emscripten_get_now()) &&
            (event.key == "Enter" || space)) {
            return keyDown(event, false);
        }
        return space;
    }
    if (event.type == Event::Type::Click && event.target == "Command1") {
        practice_.command1Click();
    } else if (event.type == Event::Type::Click && event.target == "Command2") {
        practice_.command2Click();
    }
    return false;
}

bool Page::keyDown(const Event& event, bool repeat) {
    const std::string_view id = event.target;
    const std::string_view key = event.key;
    const bool button = isButton(id);
    const bool clickKey = key == "Enter" || key == " ";
    if (!repeat) {
        clickedBy_ = button && clickKey ? key : std::string_view();
    }
    if (button && clickKey) {
        // Clicked here, once, rather than by the browser, which repeats Enter while it is held.
        if (!repeat) {
            id == "Command1" ? practice_.command1Click() : practice_.command2Click();
        }
        return true;
    }
    if (!isBox(id)) {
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
    const dom::Area area = dom::visibleArea();
    const double scale = std::min(area.width / layout::pixels(layout::client.width),
                                  area.height / layout::pixels(layout::client.height));
    dom::setProperty("--scale", scale);
    // The page's body is the visible area; the window stands in its middle.
    dom::setProperty("--top", area.top);
    dom::setProperty("--bottom", area.bottom);
}
