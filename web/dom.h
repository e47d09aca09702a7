#pragma once

// The few DOM operations the page uses, over emscripten's val: nothing here knows the drill.

#include "exercise/text.h"

#include <emscripten/val.h>
#include <string>

namespace dom {

using emscripten::val;

val document();
val byId(const std::string& id);
// A new element with its id, appended to `parent`.
val make(const std::string& tag, const std::string& id, val parent);
// Replaces the element's whole inline style with `declarations` ("left:8px;top:3px;").
void setStyle(val element, const std::string& declarations);

// Text crosses to and from JavaScript as UTF-32 (wchar_t is 32 bits wide in WebAssembly).
val jsText(const exercise::Text& text);
exercise::Text drillText(val string);

} // namespace dom
