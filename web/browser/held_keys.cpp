#include "held_keys.h"

namespace {

// Longer than an input method takes to hand back a release and a repeat out of order, shorter
// than a finger takes to let a key go and press it again.
constexpr double reorderTime = 100;

} // namespace

HeldKeys::Press HeldKeys::press(std::string_view code, bool markedRepeat, From from, double time) {
    const bool same = !code.empty() && code == held_;
    if (from != From::Keyboard) {
        held_ = code;
        heldFrom_ = from;
        if (code == doubtful_) {
            // A new press of the key: a doubtful press never let go is never to act.
            doubtful_.clear();
        }
        return markedRepeat || same ? Press::Repeat : Press::New;
    }
    if (same) {
        if (!markedRepeat && code == doubtful_ && doubtfulAfterRelease_) {
            // A press after a late repeat that was never let go.
            return Press::Doubtful;
        }
        // The first unmarked keydown after the input method's own may follow a keyup it kept.
        const bool afterInputMethod = heldFrom_ != From::Keyboard && !markedRepeat;
        heldFrom_ = From::Keyboard;
        if (afterInputMethod) {
            doubtful_ = code;
            doubtfulAfterRelease_ = false;
            return Press::Doubtful;
        }
        // A further keydown of the key: the doubtful one was the hold's first repeat.
        if (code == doubtful_ && !doubtfulAfterRelease_) {
            doubtful_.clear();
        }
        return Press::Repeat;
    }
    held_ = code;
    heldFrom_ = from;
    if (code == doubtful_) {
        doubtful_.clear();
    }
    if (!markedRepeat && !code.empty() && code == released_ && time - releasedAt_ < reorderTime) {
        doubtful_ = code;
        doubtfulAfterRelease_ = true;
        return Press::Doubtful;
    }
    return markedRepeat ? Press::Repeat : Press::New;
}

bool HeldKeys::release(std::string_view code, double time) {
    if (code.empty()) {
        return false;
    }
    released_ = code;
    releasedAt_ = time;
    if (code == held_ || heldFrom_ == From::InputMethodGuessed) {
        held_.clear();
        heldFrom_ = From::Keyboard;
    }
    if (code == doubtful_) {
        doubtful_.clear();
        return true;
    }
    return false;
}

void HeldKeys::forget() {
    held_.clear();
    heldFrom_ = From::Keyboard;
    doubtful_.clear();
    released_.clear();
}
