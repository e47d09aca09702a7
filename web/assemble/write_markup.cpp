// Prints the window's HTML for the page; run under Node.js when the page is built.

#include "web/assemble/markup.h"

#include <cstdio>

int main() {
    // One line: the runtime writes out what is printed at each line's end.
    std::puts(markup::window().c_str());
    return 0;
}
