#pragma once

// The browser's front-end: builds the window, and maps the page's events onto the drill's
// handlers. Data flows one way: a DOM event reaches handle(), which calls a handler of
// Practice; the handler asks the exercise core and changes the elements through WebScreen.

#include "web/web_screen.h"
#include "window/practice.h"

#include <emscripten/val.h>
#include <string>

class Page {
public:
    Page();

    // One event of the document (keydown, keyup, click, focusin) or of the window (blur); true
    // when the browser's own handling of it must not follow.
    bool handle(emscripten::val event);
    // Scales the window as a whole to fit the browser's viewport.
    void fit();

private:
    bool keyDown(const std::string& id, emscripten::val event);

    WebScreen screen_;
    flow::Practice practice_;
    // The control that had the focus when the pupil left the tab or window: the focus it gets
    // back on return was not moved by the pupil, so the typed answer stays.
    std::string leftIn_;
    // The key whose first press clicked a button; its repeats are the same click.
    std::string clickedBy_;
};
