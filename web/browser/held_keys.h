#pragma once

// A held key acts once, by the key's own state rather than the browser's repeat mark: with an
// input method between the X server and the page, Chromium passes most repeats of a held key on
// unmarked, and Firefox a few. A keydown of the key pressed last, with no keyup of it since, is
// a repeat, whatever the browser says. The input method's own keydown (Process, key code 229)
// is the press of the key it came from, as `code` names the physical key; only the key pressed
// last repeats, so another key's press ends the hold.
//
// Some presses are doubtful, and act on their keyup if they act at all:
// - Chromium never passes on the keyup of the key that made the input method commit (its press
//   reached the page as Process). The next unmarked keydown of that key is then a new press or
//   the first repeat of a hold, and which it is shows only afterwards: its keyup first, or a
//   further keydown.
// - Firefox may pass on a hold's last repeat after its release, when the input method hands
//   the two back in the other order: an unmarked keydown just after the key's keyup, never to be
//   let go. Nobody lets a key go and presses it again that fast.

#include <string>
#include <string_view>

class HeldKeys {
public:
    enum class Press { New, Repeat, Doubtful };
    enum class From {
        Keyboard,
        InputMethod,
        // WebKitGTK names no key for the input method's keydowns: `code` is a guess, and a keyup
        // of any key ends the press.
        InputMethodGuessed,
    };

    // A keydown of `code` (KeyboardEvent.code) at `time` (KeyboardEvent.timeStamp, in ms),
    // `markedRepeat` as the browser marks it. A key without a code (an on-screen keyboard's)
    // repeats only as the browser marks it.
    Press press(std::string_view code, bool markedRepeat, From from, double time);
    // A keyup of `code` at `time`: true when it ends a doubtful press, which was a new press.
    bool release(std::string_view code, double time);
    // The page lost the keys (another window or tab): a key let go there is never seen to go.
    void forget();

private:
    enum class Doubt { None, AfterInputMethod, AfterRelease };

    // The key pressed last; whether it is still down, where its press came from and whether
    // that press waits for its keyup; else when it was let go.
    std::string key_;
    bool down_ = false;
    From from_ = From::Keyboard;
    Doubt doubt_ = Doubt::None;
    double upAt_ = 0;
};
