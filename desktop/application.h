#pragma once

// What the program sets on Qt's application object before its window is built; shared with
// the start-up benchmark so that it measures the program's own start.
void nameApplication();
