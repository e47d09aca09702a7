#pragma once

// The browser's front-end: maps the page's events onto the drill's handlers. Data flows one
// way: a DOM event reaches handle(), which calls a handler of Practice; the handler asks the
// exercise core and changes the elements through WebScreen. The window's elements stand in the
// page already (markup.cpp writes them when the page is built).

#include "flow/practice.h"
#include "web/browser/held_keys.h"
#include "web/browser/web_screen.h"

#include <string>
#include <string_view>

// What the page's script passes on of one DOM event.
struct Event {
    // The DOM event's type; Blur is the window's, Hidden the page's. In the order of start.js's
    // list of the types, which passes each by its place there.
    enum class Type { KeyDown, KeyUp, MouseDown, Click, FocusIn, Blur, Hidden };

    Type type;
    std::string_view target; // the id of the element it is for
    std::string_view key;    // KeyboardEvent.key
    std::string_view code;   // KeyboardEvent.code
    bool repeat = false;
    bool isComposing = false;
    int keyCode = 0;
    double time = 0; // Event.timeStamp, in ms
};

class Page {
public:
    Page();

    // True when the browser's own handling of the event must not follow.
    bool handle(const Event& event);
    // Scales the window as a whole to fit the part of the viewport the pupil sees.
    static void fit();

private:
    // A key or a click passed to its handler.
    bool act(const Event& event);
    bool keyDown(const Event& event, bool repeat);

    WebScreen screen_;
    flow::Practice practice_;
    // The control that had the focus when the pupil left the tab or window: the focus it gets
    // back on return was not moved by the pupil, so the typed answer stays.
    std::string leftIn_;
    HeldKeys heldKeys_;
    // A doubtful Enter waits to be told apart, until the next event.
    bool enterWaits_ = false;
    // The key whose first press clicked a button; its repeats are the same click.
    std::string clickedBy_;
};
