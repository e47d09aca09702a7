#pragma once

// What a screen reader says of the window: names and descriptions in Japanese, the expression
// drawn with pictures as one text, and the result mark as a word.

#include "exercise/verdict.h"

#include <QString>
#include <optional>

struct Controls;

namespace accessibility {

// Names and descriptions that stay the same for the life of the window.
void describe(const Controls& controls);
// The expression row's text: the question as it is read aloud.
void nameExpression(const Controls& controls, const QString& spoken);
// Names the result mark (none: emptied) and tells assistive tools, once. Call it before the
// mark's text changes: a label without a name of its own announces every new text as well.
void announceResult(const Controls& controls, std::optional<exercise::Verdict> verdict);

} // namespace accessibility
