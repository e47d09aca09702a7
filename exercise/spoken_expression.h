#pragma once

#include "text.h"

namespace exercise {

// x² + px + q as a Japanese teacher reads it aloud, for a screen reader:
// "エックスの二乗 たす 5エックス ひく 6" for x² + 5x − 6. The coefficient 1 is not said.
Text speakExpression(int p, int q);

} // namespace exercise
