// What the page's script may call: the page object and its two entry points.

#include "web/page.h"

#include <emscripten/bind.h>

EMSCRIPTEN_BINDINGS(mirelantu) {
    emscripten::class_<Page>("Page")
        .constructor<>()
        .function("handle", &Page::handle)
        .function("fit", &Page::fit);
}
