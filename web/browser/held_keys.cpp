#include "held_keys.h"

namespace {

// Longer than an input method takes to hand back a release and a repeat out of order (1 to 2 ms
// measured), shorter than a finger takes to let a key go and press it again (40 ms and more).
constexpr double reorderTime = 20;

// Well under the delay before a held key repeats (660 ms by the X server's default, 500 ms on
// most desktops), above a finger's press, release and press again.
constexpr double repeatDelay = 200;

// Well over the time between a held key's repeats (40 ms by the X server's default, 33 ms on most
// desktops) and a page busy for a moment: a keydown of the key this long after its last repeat
// is a press whose keyup never came.
constexpr double repeatGap = 500;

// A keydown at (`time`, `now`) soon after the keyup at (`upAt`, `upNow`): by the events' own times
// where the keydown's is later. Firefox rounds them to the millisecond, and a hold's last repeat
// may carry its keyup's very time: no finger presses so soon, so an equal time is soon unless the
// page's clock saw the keydown come a while after (a press that long after its keyup is let go,
// and acts then). A keydown stamped 0 or with an older event's time is no late repeat.
bool soonAfter(double time, double now, double upAt, double upNow) {
    if (upAt < time) {
        return time < upAt + reorderTime;
    }
    return time == upAt && time > 0 && now < upNow + repeatDelay;
}

// How long after an event at (`thenTime`, `then`) one at (`time`, `now`) came: by the events' own
// times where they are real, as a page busy for a moment delays their handling but not their
// times; else by the page's clock.
double elapsed(double time, double now, double thenTime, double then) {
    return thenTime < time ? time - thenTime : now - then;
}

} // namespace

bool HeldKeys::pressedBefore(std::string_view code, From from) {
    // Only a further plain keydown of the key belongs to its hold.
    if (doubt_ != Doubt::UntilNext || (code == key_ && from == From::Keyboard)) {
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
        if (releaseHeld_) {
            // Held back by the input method past the release it passed on early: the hold's.
            repeated_ = true;
            doubt_ = Doubt::None;
            lastTime_ = time;
            lastAt_ = now;
            return Press::Repeat;
        }
        // The first unmarked keydown since the press may follow a keyup that never came: the
        // input method's (Chromium keeps it back) or one lost on the way (IBus under GTK 4
        // loses some). It surely does before the key could repeat; Chromium gives it the time of
        // the input method's keydown, and then the page's own clock tells. Later, the next event
        // tells: a hold repeats at once. A keydown long after the last repeat follows a lost
        // keyup too. A further keydown of the key: a doubtful one was the hold's first repeat.
        const double since = elapsed(time, now, lastTime_, lastAt_);
        const bool first = !markedRepeat && !repeated_;
        const bool pressed = !markedRepeat && (first ? since < repeatDelay : since >= repeatGap);
        from_ = From::Keyboard;
        repeated_ = !pressed;
        doubt_ = first && !pressed ? Doubt::UntilNext : Doubt::None;
        lastTime_ = time;
        lastAt_ = now;
        if (pressed) {
            return Press::New;
        }
        return first ? Press::Doubtful : Press::Repeat;
    }
    const bool late = from == From::Keyboard && !markedRepeat && !down_ && !code.empty() &&
                      code == key_ && soonAfter(time, now, upAt_, upNow_);
    // The input method's keydown again sooner than a key repeats (Chromium under IBus passes
    // some on twice): the same press, which tells no hold.
    const bool again =
        same && !markedRepeat && elapsed(time, now, lastTime_, lastAt_) < repeatDelay;
    key_ = code;
    down_ = true;
    releaseHeld_ = releaseHeld_ && same;
    from_ = from;
    repeated_ = markedRepeat || (same && (repeated_ || !again));
    doubt_ = late ? Doubt::AfterRelease : Doubt::None;
    lastTime_ = time;
    lastAt_ = now;
    if (late) {
        return Press::Doubtful;
    }
    return markedRepeat || same ? Press::Repeat : Press::New;
}

bool HeldKeys::release(std::string_view code, bool byInputMethod, double time, double now) {
    if (byInputMethod) {
        // The key's own keyup follows the keydowns the input method still holds.
        releaseHeld_ = releaseHeld_ || (down_ && code == key_);
        return false;
    }
    if (code.empty() || (code != key_ && from_ != From::InputMethodGuessed)) {
        return false;
    }
    const bool doubtful = doubt_ != Doubt::None && code == key_;
    key_ = code;
    down_ = false;
    releaseHeld_ = false;
    from_ = From::Keyboard;
    doubt_ = Doubt::None;
    upAt_ = time;
    upNow_ = now;
    return doubtful;
}

void HeldKeys::forget() {
    key_.clear();
    down_ = false;
    releaseHeld_ = false;
    from_ = From::Keyboard;
    doubt_ = Doubt::None;
}
