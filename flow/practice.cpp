#include "practice.h"

#include "exercise/entry.h"
#include "exercise/expression_layout.h"
#include "exercise/spoken_expression.h"
#include "exercise/verdict.h"

#include <utility>

namespace flow {

Practice::Practice(Screen& screen, exercise::Drill::Source source)
    : screen_(screen), drill_(std::move(source)) {}

void Practice::formLoad() {
    drill_.startDrill();
    screen_.hideRow(Row::Shiki);
    screen_.hideRow(Row::Kotae);
}

void Practice::command1Click() {
    screen_.setText(Control::Label2, drill_.poseQuestion());

    const exercise::ExpressionLayout expression =
        exercise::layoutExpression(drill_.p(), drill_.q());
    for (std::size_t slot = exercise::ExpressionLayout::firstShiki;
         slot < exercise::ExpressionLayout::firstShiki + expression.shiki.size(); ++slot) {
        screen_.setGlyph(Row::Shiki, static_cast<int>(slot), expression.at(slot));
    }
    for (const int gap : exercise::ExpressionLayout::kotaeGaps) {
        screen_.setGlyph(Row::Kotae, gap, exercise::Glyph::Image0);
    }

    screen_.show(Control::Command2);
    screen_.show(Control::Label1);
    screen_.show(Control::Label2);
    screen_.show(Control::Label3);
    screen_.showRow(Row::Shiki);
    screen_.showRow(Row::Kotae);
    screen_.nameExpression(exercise::speakExpression(drill_.p(), drill_.q()));
    screen_.setText(Control::Text1, {});
    screen_.setText(Control::Text2, {});
    screen_.show(Control::Text1);
    screen_.show(Control::Text2);
    screen_.announceVerdict(std::nullopt);
    screen_.setText(Control::Label3, {});
    screen_.focus(Control::Text1);
    // Hidden only now: hiding the focused 出題 would pass the focus along the tab order first,
    // and a screen reader would hear two focus moves.
    screen_.hide(Control::Command1);
}

void Practice::command2Click() {
    const exercise::Verdict verdict =
        drill_.judge(screen_.text(Control::Text1), screen_.text(Control::Text2));
    screen_.announceVerdict(verdict);
    screen_.setText(Control::Label3, exercise::mark(verdict));
    if (verdict == exercise::Verdict::Right) {
        screen_.show(Control::Command1);
        // Before 判定 hides, which would pass the focus to Text1 on the way.
        screen_.focus(Control::Command1);
        screen_.hide(Control::Command2);
    } else {
        screen_.setText(Control::Text1, {});
        screen_.setText(Control::Text2, {});
        screen_.focus(Control::Text1);
    }
}

void Practice::text1KeyPress(int code) {
    enter(Control::Text1, code, Control::Text2);
}

void Practice::text2KeyPress(int code) {
    enter(Control::Text2, code, Control::Command2);
}

void Practice::text1GotFocus() {
    if (screen_.text(Control::Label3) != exercise::mark(exercise::Verdict::Right)) {
        screen_.setText(Control::Text1, {});
    }
}

void Practice::text2GotFocus() {
    screen_.setText(Control::Text2, {});
}

void Practice::enter(Control box, int code, Control next) {
    if (code != enterKey || screen_.text(box).empty()) {
        return;
    }
    const exercise::Confirmation confirmed = exercise::confirmEntry(screen_.text(box));
    if (!confirmed.isNumber) {
        // No number to confirm: the pupil types over it.
        screen_.selectAll(box);
        return;
    }
    screen_.setText(box, confirmed.text);
    // In the solved state the judge button is hidden: the focus stays in the box.
    if (screen_.isShown(next)) {
        screen_.focus(next);
    }
}

} // namespace flow
