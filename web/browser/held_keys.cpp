#include "held_keys.h"

bool HeldKeys::press(std::string_view code, bool markedRepeat) {
    const bool repeat = markedRepeat || (!code.empty() && code == held_);
    held_ = code;
    return repeat;
}

void HeldKeys::release(std::string_view code) {
    if (code == held_) {
        held_.clear();
    }
}

void HeldKeys::forget() {
    held_.clear();
}
