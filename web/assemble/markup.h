#pragma once

// The window's elements as HTML, written from the layout table when the page is built, so that
// the browser shows the window as it parses the page and the drill's script builds nothing.

#include <string>

namespace markup {

// Form1 and every control in it, at its place in CSS pixels, with the design's colours, fonts
// and fixed pictures, each named for assistive tools as on the desktop; hidden as the drill
// starts, before its first handler runs.
std::string window();

} // namespace markup
