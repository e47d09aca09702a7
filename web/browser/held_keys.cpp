#include "held_keys.h"

namespace {

// Longer than an input method takes to hand back a release and a repeat out of order (1 to 2 ms
// measured), shorter than a finger takes to let a key go and press it again (40 ms and more).
constexpr double reorderTime = 20;

// Well under the delay before a held key repeats (660 ms by the X server's default, 500 ms on
// most desktops), above a finger's press, release and press again.
constexpr double repeatDelay = 200;

// A keydown's time after the keyup at `upAt`, where the browser gives the time at all: not 0, nor
// an older event's.
bool soonAfter(double time, double upAt) {
    return upAt < time && time < upAt + reorderTime;
}

} // namespace

bool HeldKeys::pressedBefore(std::string_view code, From from) {
    // Only a further plain keydown of the key belongs to its hold.
    if (doubt_ != Doubt::AfterInputMethod || (code == key_ && from == From::Keyboard)) {
        return false;
    }
    doubt_ = Doubt::None;
    return true;
}

HeldKeys::Press HeldKeys::press(std::string_view code, bool markedRepeat, From from, double time,
                                double now) {
    const bool same = down_ && !code.empty() && code == key_;
    if (same && from == From::Keyboard) {
        if (doubt_ == Doubt::AfterRelease) {
            // A hold that began at once after a release, or a press after a late repeat that is
            // never let go: either acts on its keyup.
            return markedRepeat ? Press::Repeat : Press::Doubtful;
        }
        // The first unmarked keydown after the input method's own may follow a keyup it kept,
        // and surely does before the key could repeat. Chromium gives it the time of the input
        // method's keydown, so the page's own clock tells.
        if (!markedRepeat && from_ != From::Keyboard) {
            from_ = From::Keyboard;
            if (now - pressedAt_ < repeatDelay) {
                return Press::New;
            }
            doubt_ = Doubt::AfterInputMethod;
            return Press::Doubtful;
        }
        // A further keydown of the key: a doubtful one was the hold's first repeat.
        from_ = From::Keyboard;
        doubt_ = Doubt::None;
        return Press::Repeat;
    }
    const bool late = from == From::Keyboard && !markedRepeat && !down_ && !code.empty() &&
                      code == key_ && soonAfter(time, upAt_);
    key_ = code;
    down_ = true;
    from_ = from;
    doubt_ = late ? Doubt::AfterRelease : Doubt::None;
    pressedAt_ = now;
    if (late) {
        return Press::Doubtful;
    }
    return markedRepeat || same ? Press::Repeat : Press::New;
}

bool HeldKeys::release(std::string_view code, double time) {
    if (code.empty() || (code != key_ && from_ != From::InputMethodGuessed)) {
        return false;
    }
    const bool doubtful = doubt_ != Doubt::None && code == key_;
    key_ = code;
    down_ = false;
    from_ = From::Keyboard;
    doubt_ = Doubt::None;
    upAt_ = time;
    return doubtful;
}

void HeldKeys::forget() {
    key_.clear();
    down_ = false;
    from_ = From::Keyboard;
    doubt_ = Doubt::None;
}
