#pragma once

// A held key acts once, by the key's own state rather than the browser's repeat flag: with an
// input method between the X server and the page, Chromium passes most repeats of a held key on
// unmarked, and Firefox a few. A keydown of the key pressed last, with no keyup of it since, is
// a repeat, whatever the browser says; the input method's own keydown (Process, key code 229)
// is the press of the key it came from, as `code` names the physical key. Only the key pressed
// last repeats, so any other key's press ends the hold, also where the input method kept the
// keyup to itself.

#include <string>
#include <string_view>

class HeldKeys {
public:
    // A keydown of `code` (KeyboardEvent.code): true when it is the repeat of a key still held.
    // A key without a code (an on-screen keyboard's) repeats only as the browser marks it.
    bool press(std::string_view code, bool markedRepeat);
    void release(std::string_view code);
    // The page lost the keys (another window or tab): a key let go there is never seen to go.
    void forget();

private:
    std::string held_;
};
