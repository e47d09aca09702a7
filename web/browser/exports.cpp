// What the page's script calls: open the drill, hand it each event, fit it to the window. The
// script holds the one Page; nothing here keeps state of its own.

#include "web/browser/page.h"

#include <emscripten/emscripten.h>

extern "C" {

EMSCRIPTEN_KEEPALIVE Page* mirelantu_open() {
    return new Page();
}

// Returns 1 when the browser's own handling of the event must not follow.
// The event's type is its place in start.js's list (Event::Type).
EMSCRIPTEN_KEEPALIVE int mirelantu_handle(Page* page, int type, const char* target, const char* key,
                                          const char* code, int repeat, int isComposing,
                                          int keyCode, double time) {
    return page->handle({static_cast<Event::Type>(type), target, key, code, repeat != 0,
                         isComposing != 0, keyCode, time})
               ? 1
               : 0;
}

EMSCRIPTEN_KEEPALIVE void mirelantu_fit() {
    Page::fit();
}
}
