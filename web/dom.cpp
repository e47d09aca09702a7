/*
 * Gives the page two ways to reach its elements: val-based helpers that look up, create and style
 * elements while the window is built, and EM_JS functions, wrapped in dom::elements, that each
 * make one change to the element with a given id. Strings cross as C-string pointers decoded by
 * UTF8ToString, and drill text crosses as UTF-32, either through std::wstring or read straight
 * from the wasm heap. Each by-id function looks its element up again at every call, so no state is
 * kept on the C++ side.
 */
#include "dom.h"

#include <emscripten/emscripten.h>

namespace {

// clang-format off: the bodies are JavaScript.
EM_JS(void, setHiddenIn, (const char* id, int hidden),
      { document.getElementById(UTF8ToString(id)).hidden = hidden != 0; })

EM_JS(int, isHiddenIn, (const char* id),
      { return document.getElementById(UTF8ToString(id)).hidden ? 1 : 0; })

EM_JS(void, setTextIn, (const char* id, const char* property, const char32_t* text, int length), {
    const start = text >> 2;
    document.getElementById(UTF8ToString(id))[UTF8ToString(property)] =
        String.fromCodePoint.apply(null, HEAPU32.subarray(start, start + length));
})

EM_JS(void, setAttributeIn, (const char* id, const char* name, const char* value), {
    document.getElementById(UTF8ToString(id)).setAttribute(UTF8ToString(name), UTF8ToString(value));
})

EM_JS(void, removeAttributeIn, (const char* id, const char* name),
      { document.getElementById(UTF8ToString(id)).removeAttribute(UTF8ToString(name)); })

EM_JS(void, callIn, (const char* id, const char* method),
      { document.getElementById(UTF8ToString(id))[UTF8ToString(method)](); })

// A slot that already shows the template is left alone.
EM_JS(void, showTemplateIn, (const char* id, const char* templateId), {
    const element = document.getElementById(UTF8ToString(id));
    const name = UTF8ToString(templateId);
    if (element.dataset.shows == name) {
        return;
    }
    element.dataset.shows = name;
    if (!name) {
        // An empty name is falsy in JavaScript, so an empty template id removes every child of the
        // slot.
        element.replaceChildren();
    } else {
        // cloneNode(true) copies the template's whole content, so each slot gets its own nodes and
        // the template itself is left as it was.
        element.replaceChildren(document.getElementById(name).content.cloneNode(true));
    }
})
// clang-format on

} // namespace

namespace dom {

val document() {
    return val::global("document");
}

val byId(const std::string& id) {
    return document().call<val>("getElementById", id);
}

val make(const std::string& tag, const std::string& id, val parent) {
    val element = document().call<val>("createElement", tag);
    element.set("id", id);
    parent.call<void>("append", element);
    return element;
}

void setStyle(val element, const std::string& declarations) {
    element["style"].set("cssText", declarations);
}

val jsText(const exercise::Text& text) {
    return val(std::wstring(text.begin(), text.end()));
}

exercise::Text drillText(val string) {
    const auto wide = string.as<std::wstring>();
    return {wide.begin(), wide.end()};
}

namespace elements {

void setHidden(const std::string& id, bool hidden) {
    setHiddenIn(id.c_str(), hidden ? 1 : 0);
}

bool isHidden(const std::string& id) {
    return isHiddenIn(id.c_str()) != 0;
}

void setText(const std::string& id, const char* property, const exercise::Text& text) {
    // The pointer crosses as a byte address and the JavaScript side shifts it right by two to
    // index HEAPU32, so text at byte 1024 with three characters is read from elements 256 to 258
    // as code points; length counts characters, not bytes.
    setTextIn(id.c_str(), property, text.data(), static_cast<int>(text.size()));
}

void setAttribute(const std::string& id, const char* name, const std::string& value) {
    setAttributeIn(id.c_str(), name, value.c_str());
}

void removeAttribute(const std::string& id, const char* name) {
    removeAttributeIn(id.c_str(), name);
}

void call(const std::string& id, const char* method) {
    callIn(id.c_str(), method);
}

void showTemplate(const std::string& id, const std::string& templateId) {
    showTemplateIn(id.c_str(), templateId.c_str());
}

} // namespace elements

} // namespace dom
