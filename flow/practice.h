#pragma once

// The drill's behaviour, written once for every front-end: the seven handlers, named after
// control and event, and the drill state they own. A front-end maps its native events onto the
// handlers and carries out what they ask through Screen; the handlers ask the exercise core
// (Drill, layoutExpression, confirmEntry) and show, hide and fill controls with its answers.

#include "exercise/drill.h"
#include "flow/screen.h"

namespace flow {

// The character code a text box's KeyPress delivers for Enter.
inline constexpr int enterKey = 13;

class Practice {
public:
    // `source` replaces the clock-seeded generator, so that a drill can be replayed.
    explicit Practice(Screen& screen, exercise::Drill::Source source = {});

    const exercise::Drill& drill() const { return drill_; }

    void formLoad();
    void command1Click();
    void command2Click();
    void text1KeyPress(int code);
    void text2KeyPress(int code);
    void text1GotFocus();
    void text2GotFocus();

private:
    // Confirms the box's answer on Enter and moves the focus to `next`.
    void enter(Control box, int code, Control next);

    Screen& screen_;
    exercise::Drill drill_;
};

} // namespace flow
