#include "dom.h"

#include <emscripten/emscripten.h>

namespace {

// The bodies are JavaScript. Ids and the names of properties, attributes, methods and symbols
// are ASCII, read by start.js's asciiString; texts are UTF-8.
// clang-format off
// Shown again, a button still leaving (hideAfterFocusIn) is whole at once.
EM_JS(void, setHiddenIn, (const char* id, int hidden), {
    const element = document.getElementById(asciiString(id));
    element.hidden = hidden != 0;
    if (!hidden && element.classList.contains("leaving")) {
        element.leavingStep += 1;
        element.classList.remove("leaving");
        element.removeAttribute("tabindex");
    }
})

// Hidden at once for the eye and out of the tab order, but kept in the accessibility tree, laid
// out and see-through, until the pupil's next key or press, or until the focus is in a box.
// Orca, told that a button went away while its focus is on that button or on a button after it,
// settles silently on where the focus is and never says where it went (its debug log shows it).
// Chromium may report the removal with the focus move, and before it: so not with the step that
// moved the focus (2 runs in 7 failed when it left a frame later), nor at a set time, which may
// fall when the focus has gone on to 判定; the next step starts in a box or on 出題.
EM_JS(void, hideAfterFocusIn, (const char* id), {
    const element = document.getElementById(asciiString(id));
    const step = (element.leavingStep || 0) + 1;
    element.leavingStep = step;
    element.hidden = true;
    element.tabIndex = -1;
    element.classList.add("leaving");
    const inBox = setInterval(function() {
        if (document.activeElement && document.activeElement.tagName === "INPUT") {
            leave();
        }
    }, 1000);
    function leave() {
        clearInterval(inBox);
        document.removeEventListener("keydown", leave, true);
        document.removeEventListener("pointerdown", leave, true);
        if (element.leavingStep === step) {
            element.classList.remove("leaving");
            element.removeAttribute("tabindex");
        }
    }
    document.addEventListener("keydown", leave, true);
    document.addEventListener("pointerdown", leave, true);
})

EM_JS(int, isHiddenIn, (const char* id),
      { return document.getElementById(asciiString(id)).hidden ? 1 : 0; })

// A write given now replaces one held back for later (laterIn).
EM_JS(void, setTextIn, (const char* id, const char* property, const char32_t* text, int length), {
    const element = document.getElementById(asciiString(id));
    const name = asciiString(property);
    const start = text >> 2;
    element.later && element.later.delete(name);
    element[name] = String.fromCodePoint.apply(null, HEAPU32.subarray(start, start + length));
})

EM_JS(void, setUtf8TextIn, (const char* id, const char* property, const char* text), {
    const element = document.getElementById(asciiString(id));
    const name = asciiString(property);
    element.later && element.later.delete(name);
    element[name] = UTF8ToString(text);
})

// Holds a write back until the browser has drawn this step, and so reported its focus move to
// assistive tools, or until settleIn asks for it; a later write of the same property replaces it.
EM_JS(void, laterIn, (const char* id, const char* property, const char32_t* text, int length), {
    const element = document.getElementById(asciiString(id));
    const name = asciiString(property);
    const start = text >> 2;
    const value = String.fromCodePoint.apply(null, HEAPU32.subarray(start, start + length));
    element.later = element.later || new Map();
    element.later.set(name, function() { element[name] = value; });
    requestAnimationFrame(function() {
        setTimeout(function() {
            const held = element.later;
            element.later = undefined;
            held && held.forEach(function(write) { write(); });
        });
    });
})

EM_JS(void, settleIn, (const char* id), {
    const element = document.getElementById(asciiString(id));
    const held = element.later;
    element.later = undefined;
    held && held.forEach(function(write) { write(); });
})

// Writes up to `capacity` characters of the text to `out`; returns how many the text has.
EM_JS(int, textIn, (const char* id, const char* property, char32_t* out, int capacity), {
    const text = document.getElementById(asciiString(id))[asciiString(property)];
    let count = 0;
    for (const character of text) {
        if (count < capacity) {
            HEAPU32[(out >> 2) + count] = character.codePointAt(0);
        }
        ++count;
    }
    return count;
})

EM_JS(void, setAttributeIn, (const char* id, const char* name, const char* value), {
    document.getElementById(asciiString(id)).setAttribute(asciiString(name), UTF8ToString(value));
})

EM_JS(void, removeAttributeIn, (const char* id, const char* name),
      { document.getElementById(asciiString(id)).removeAttribute(asciiString(name)); })

EM_JS(void, callIn, (const char* id, const char* method),
      { document.getElementById(asciiString(id))[asciiString(method)](); })

EM_JS(void, showSymbolIn, (const char* id, const char* symbol), {
    const use = document.getElementById(asciiString(id)).firstChild;
    const name = asciiString(symbol);
    const href = name ? "#" + name : null;
    if (use.getAttribute("href") === href) {
        return;
    }
    if (href) {
        use.setAttribute("href", href);
    } else {
        use.removeAttribute("href");
    }
})

// Writes the focused element's id to `out` (up to `capacity` bytes with its end); returns its
// length in bytes.
EM_JS(int, focusedIn, (char* out, int capacity), {
    const id = document.activeElement ? document.activeElement.id : "";
    stringToUTF8(id, out, capacity);
    return lengthBytesUTF8(id);
})

// Writes width, height, top and bottom. A mobile browser's window.innerWidth is the zoomed
// visual viewport, which grows when the page sticks out; the root's client size is the layout
// viewport's. The visual viewport at zoom 1 tells how much of it an on-screen keyboard leaves.
EM_JS(void, visibleAreaIn, (double* out), {
    const root = document.documentElement;
    const width = root.clientWidth;
    const height = root.clientHeight;
    const visual = window.visualViewport;
    const shown = visual ? Math.min(height, visual.height * visual.scale) : height;
    const top = visual ? Math.max(0, Math.min(visual.offsetTop, height - shown)) : 0;
    HEAPF64.set([width, shown, top, height - shown - top], out >> 3);
})

EM_JS(void, setPropertyIn, (const char* name, double value),
      { document.documentElement.style.setProperty(asciiString(name), String(value)); })
// clang-format on

} // namespace

namespace dom {

void setHidden(const std::string& id, bool hidden) {
    setHiddenIn(id.c_str(), hidden ? 1 : 0);
}

void hideAfterFocus(const std::string& id) {
    hideAfterFocusIn(id.c_str());
}

bool isHidden(const std::string& id) {
    return isHiddenIn(id.c_str()) != 0;
}

void setText(const std::string& id, const char* property, const exercise::Text& text) {
    setTextIn(id.c_str(), property, text.data(), static_cast<int>(text.size()));
}

void setText(const std::string& id, const char* property, const std::string& utf8) {
    setUtf8TextIn(id.c_str(), property, utf8.c_str());
}

exercise::Text text(const std::string& id, const char* property) {
    exercise::Text text(16, U'\0');
    const int length = textIn(id.c_str(), property, text.data(), static_cast<int>(text.size()));
    if (length > static_cast<int>(text.size())) {
        text.resize(static_cast<std::size_t>(length));
        textIn(id.c_str(), property, text.data(), length);
    }
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void setTextLater(const std::string& id, const char* property, const exercise::Text& text) {
    laterIn(id.c_str(), property, text.data(), static_cast<int>(text.size()));
}

void settle(const std::string& id) {
    settleIn(id.c_str());
}

void setAttribute(const std::string& id, const char* name, const char* value) {
    setAttributeIn(id.c_str(), name, value);
}

void removeAttribute(const std::string& id, const char* name) {
    removeAttributeIn(id.c_str(), name);
}

void call(const std::string& id, const char* method) {
    callIn(id.c_str(), method);
}

void showSymbol(const std::string& id, const std::string& symbol) {
    showSymbolIn(id.c_str(), symbol.c_str());
}

std::string focused() {
    std::string id(32, '\0');
    const int length = focusedIn(id.data(), static_cast<int>(id.size()) + 1);
    if (length > static_cast<int>(id.size())) {
        id.resize(static_cast<std::size_t>(length));
        focusedIn(id.data(), length + 1);
    }
    id.resize(static_cast<std::size_t>(length));
    return id;
}

Area visibleArea() {
    double out[4] = {};
    visibleAreaIn(out);
    return {out[0], out[1], out[2], out[3]};
}

void setProperty(const char* name, double value) {
    setPropertyIn(name, value);
}

} // namespace dom
