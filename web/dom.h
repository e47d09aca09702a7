#pragma once

// The few DOM operations the page uses: nothing here knows the drill. Building the window once
// goes through emscripten's val; what the handlers do at every click is one direct call each
// (`elements` by id), since each crossing through val costs more than the change it makes.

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

namespace elements {

void setHidden(const std::string& id, bool hidden);
bool isHidden(const std::string& id);
// Sets a property that holds text ("value", "textContent").
void setText(const std::string& id, const char* property, const exercise::Text& text);
void setAttribute(const std::string& id, const char* name, const std::string& value);
void removeAttribute(const std::string& id, const char* name);
// Calls a method without arguments ("focus", "select").
void call(const std::string& id, const char* method);
// The element shows a copy of the template's content, or nothing for an empty template id.
void showTemplate(const std::string& id, const std::string& templateId);

} // namespace elements

} // namespace dom
