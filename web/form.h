#pragma once

// The browser's window: every control of the layout table as an element carrying its control
// name as id, at its place in CSS pixels, with the design's colours and fonts. Form1 and its two
// banners stand in the page already; everything else is made here.

#include "assets/artwork.h"
#include "window/screen.h"

#include <optional>
#include <string>

namespace form {

void build();

// The element id of a control and of a slot: "Text1", "shiki3".
std::string id(flow::Control control);
std::string slotId(flow::Row row, int slot);
std::string rowId(flow::Row row);

// Shows a picture in a slot; none empties it.
void showPicture(flow::Row row, int slot, std::optional<assets::Picture> picture);

// The live region that speaks the expression and each verdict.
inline constexpr const char* announcer = "announcer";

} // namespace form
