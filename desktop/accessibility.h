#pragma once

// What a screen reader says of the window: names and descriptions in Japanese, the expression
// drawn with pictures as one text, and the result mark as a word.
//
// Orca, on Qt 6.4, speaks a control when it takes the focus (name, role, description) and
// ignores changes to labels and to controls without the focus. So what a pupil must hear after
// a click rides on the control that then takes the focus: Text1's description carries the
// result word and the expression, 出題's the result word.

#include "exercise/verdict.h"

#include <QString>
#include <optional>

class QLineEdit;
struct Controls;

namespace accessibility {

// Names and descriptions that stay the same for the life of the window; the window reads as a
// frame, and the picture slots and the empty panel stay out of the screen reader's way.
void describe(const Controls& controls);
// The expression row's text: the question as it is read aloud.
void nameExpression(const Controls& controls, const QString& spoken);
// Names the result mark (none: emptied) and tells it on the controls that take the focus next.
void announceResult(const Controls& controls, std::optional<exercise::Verdict> verdict);
// Empties an answer box without moving its caret. Orca takes a caret move in a box that has,
// or is about to get, the focus for a silent focus move, and then drops the focus event itself:
// the box would take the focus unannounced.
void empty(QLineEdit* box);

} // namespace accessibility
