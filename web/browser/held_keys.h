#pragma once

// A held key acts once, by the key's own state rather than the browser's repeat mark: with an
// input method between the X server and the page, Chromium passes most repeats of a held key on
// unmarked, and Firefox a few. A keydown of the key pressed last, with no keyup of it since, is
// a repeat, whatever the browser says. The input method's own keydown (Process, key code 229)
// is the press of the key it came from, as `code` names the physical key; only the key pressed
// last repeats, so another key's press ends the hold. Chromium under IBus passes some of the
// input method's keydowns on twice: a second one sooner than a key repeats tells no hold.
//
// Some presses are doubtful, and wait for what tells them apart, never past the next key:
// - A keyup may never come: Chromium never passes on the keyup of the key that made the input
//   method commit (its press reached the page as Process), and IBus under GTK 4 loses some. The
//   first unmarked keydown of a key since its press is then a new press or the first repeat of
//   a hold, unless it came sooner than a key repeats. A further keydown of it tells a hold; its
//   keyup, another key's keydown (the input method's too) or a click tell a new press, which
//   then acts before what told it. A pupil who rolls from Enter into the next digit expects the
//   Enter to count; one who holds a key and lets it go or presses another between its first two
//   repeats is taken for two presses. A keydown long after the key's last repeat is a new
//   press: a hold repeats at a steady pace.
// - Firefox may pass on a hold's last repeat after its release, when the input method hands
//   the two back in the other order: an unmarked keydown within a few milliseconds of the key's
//   keyup, never to be let go. Such a keydown acts only on its own keyup; another key's press
//   drops it. The quickest double tap leaves some 40 ms between release and press, and is a new
//   press. Only real times count: Chromium and WebKitGTK stamp the first plain keydown after a
//   commit 0, or with an older event's time, and such a keydown is a new press. Firefox rounds
//   times to the millisecond: a keydown with its keyup's very time is late unless the page's
//   clock saw it come a while after.
// - Firefox under IBus passes a key's release on early, as the input method's keyup (Process,
//   key code 229), when the input method still holds keydowns of the key; it hands those on
//   later, unmarked, however late, and then the release again as the key's own keyup. So the
//   input method's keyup is no release, and the keydowns of a key held until it are its hold's.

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

    // Before the keydown of `code` from `from`, or a click (no code): true when it tells that a
    // doubtful press before it was a new press, which must act first.
    bool pressedBefore(std::string_view code, From from);
    // A keydown of `code` (KeyboardEvent.code) at `time` (KeyboardEvent.timeStamp, in ms), taken
    // by the page `now` (its own clock, in ms), `markedRepeat` as the browser marks it. A key
    // without a code (an on-screen keyboard's) repeats only as the browser marks it.
    Press press(std::string_view code, bool markedRepeat, From from, double time, double now);
    // A keyup of `code` at `time`, taken by the page `now`, `byInputMethod` when the browser marks
    // it the input method's (Process, key code 229): true when it ends a doubtful press, which was
    // a new press.
    bool release(std::string_view code, bool byInputMethod, double time, double now);
    // The page lost the keys (another window or tab): a key let go there is never seen to go.
    void forget();

private:
    enum class Doubt { None, UntilNext, AfterRelease };

    // The key pressed last; whether it is still down, whether the input method passed its
    // release on early, where its press came from, whether a keydown of it came since, whether
    // that press waits to be told apart, the time of its last keydown (its own and when the page
    // took it); else when it was let go (its own time and the page's).
    std::string key_;
    bool down_ = false;
    bool releaseHeld_ = false;
    From from_ = From::Keyboard;
    bool repeated_ = false;
    Doubt doubt_ = Doubt::None;
    double lastTime_ = 0;
    double lastAt_ = 0;
    double upAt_ = 0;
    double upNow_ = 0;
};
