#include "held_keys.h"

HeldKeys::Press HeldKeys::press(std::string_view code, bool markedRepeat, From from) {
    const bool same = !code.empty() && code == held_;
    if (from != From::Keyboard) {
        held_ = code;
        heldFrom_ = from;
        return markedRepeat || same ? Press::Repeat : Press::New;
    }
    if (same) {
        // The first unmarked keydown after the input method's own may follow a keyup it kept.
        const bool doubtful = heldFrom_ != From::Keyboard && !markedRepeat;
        heldFrom_ = From::Keyboard;
        if (doubtful) {
            doubtful_ = code;
            return Press::Doubtful;
        }
        // A further keydown of the key: the doubtful one was the hold's first repeat.
        if (code == doubtful_) {
            doubtful_.clear();
        }
        return Press::Repeat;
    }
    held_ = code;
    heldFrom_ = from;
    return markedRepeat ? Press::Repeat : Press::New;
}

bool HeldKeys::release(std::string_view code) {
    if (code.empty()) {
        return false;
    }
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
}
