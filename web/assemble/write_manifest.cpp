// Prints the web app manifest, with which a browser installs the page as an app: its name, the
// folder it starts in and keeps to, a window without the browser's bars, the window's own
// background colour for the splash and the title bar, and the icons that the icon step renders
// from the project's icon artwork. Run under Node.js when the page is built.

#include "flow/layout_table.h"

#include <cstdio>
#include <string>

namespace {

std::string hex(layout::Colour colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

} // namespace

int main() {
    const std::string background = hex(layout::formBackground);
    // Relative addresses: the manifest stands in the page's folder, wherever that is hosted. No
    // id: a browser resolves an id against the origin, not the folder, so "./" would make every
    // copy on a host (two classes' folders, a test copy) one app; without one, the id is the start
    // address, the folder itself.
    // Standalone, not fullscreen: iPad Safari knows no other, and the status bar stays for the
    // clock; the page fits whatever the window leaves, either way up, so no orientation is named.
    std::printf(R"({
  "name": "Mirelantu",
  "short_name": "Mirelantu",
  "lang": "ja",
  "dir": "ltr",
  "start_url": "./",
  "scope": "./",
  "display": "standalone",
  "background_color": "%s",
  "theme_color": "%s",
  "icons": [
    { "src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any" },
    { "src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any" },
    { "src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable" }
  ]
}
)",
                background.c_str(), background.c_str());
    return 0;
}
