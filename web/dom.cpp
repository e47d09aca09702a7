#include "dom.h"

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

} // namespace dom
