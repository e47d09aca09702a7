#include "held_keys.h"

namespace {

// Longer than an input method takes to hand back a release and a repeat out of order, shorter
// than a finger takes to let a key go and press it again.
constexpr double reorderTime = 100;

} // namespace

HeldKeys::Press HeldKeys::press(std::string_view code, bool markedRepeat, From from, double time) {
    const bool same = down_ && !code.empty() && code == key_;
    if (same && from == From::Keyboard) {
        if (doubt_ == Doubt::AfterRelease) {
            // A hold that began at once after a release, or a press after a late repeat that is
            // never let go: either acts on its keyup.
            return markedRepeat ? Press::Repeat : Press::Doubtful;
        }
        // The first unmarked keydown after the input method's own may follow a keyup it kept.
        if (!markedRepeat && from_ != From::Keyboard) {
            from_ = From::Keyboard;
            doubt_ = Doubt::AfterInputMethod;
            return Press::Doubtful;
        }
        // A further keydown of the key: a doubtful one was the hold's first repeat.
        from_ = From::Keyboard;
        doubt_ = Doubt::None;
        return Press::Repeat;
    }
    const bool late = from == From::Keyboard && !markedRepeat && !down_ && !code.empty() &&
                      code == key_ && time - upAt_ < reorderTime;
    key_ = code;
    down_ = true;
    from_ = from;
    doubt_ = late ? Doubt::AfterRelease : Doubt::None;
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
