#pragma once

// The page's elements by id: each control's element carries its control name as id, as the
// desktop build's widgets carry object names, and each slot shows a glyph picture through a
// reference to the symbol that draws it.

#include "assets/artwork.h"
#include "flow/screen.h"

#include <string>

namespace elements {

// The element id of a control and of a slot: "Text1", "shiki3".
std::string id(flow::Control control);
std::string slotId(flow::Row row, int slot);
std::string rowId(flow::Row row);

// The id of the symbol that draws a picture: "picture-digit1".
std::string symbol(assets::Picture picture);

// The live region that speaks the expression and each verdict.
inline constexpr const char* announcer = "announcer";

} // namespace elements
