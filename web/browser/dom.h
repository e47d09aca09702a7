#pragma once

// The few DOM operations the page uses, each one direct call into the page by element id:
// nothing here knows the drill.

#include "exercise/text.h"

#include <string>

namespace dom {

void setHidden(const std::string& id, bool hidden);
// Hides an element at once, but takes it out of the accessibility tree only once the browser has
// reported this step's focus move: a screen reader told first that the control it is on went
// away takes the next one for its focus without a word, and then finds nothing new in the focus
// move itself.
void hideAfterFocus(const std::string& id);
bool isHidden(const std::string& id);
// Sets and reads a property that holds text ("value", "textContent").
void setText(const std::string& id, const char* property, const exercise::Text& text);
void setText(const std::string& id, const char* property, const std::string& utf8);
exercise::Text text(const std::string& id, const char* property);
// The same write held back until the browser has reported this step's focus move to assistive
// tools (the next frame), so that a screen reader takes it for a change of a control it has left,
// not of one it is on. A write of the same property given meanwhile replaces the one held back.
void setTextLater(const std::string& id, const char* property, const exercise::Text& text);
// Makes the writes held back for the element now.
void settle(const std::string& id);
void setAttribute(const std::string& id, const char* name, const char* value);
void removeAttribute(const std::string& id, const char* name);
// Calls a method without arguments ("focus", "select").
void call(const std::string& id, const char* method);
// The picture element (an svg with one use) draws the symbol, or nothing for an empty id.
void showSymbol(const std::string& id, const std::string& symbol);
// The id of the element that has the focus; empty for none.
std::string focused();

// The part of the page the pupil sees, in CSS pixels: the layout viewport (which a pinch zoom
// leaves as it is) less what an on-screen keyboard covers, with its distances from the viewport's
// top and bottom.
struct Area {
    double width;
    double height;
    double top;
    double bottom;
};
Area visibleArea();
// Sets a custom property of the document's style ("--scale").
void setProperty(const char* name, double value);

} // namespace dom
