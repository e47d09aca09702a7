#pragma once

#include "text.h"

namespace exercise {

enum class Verdict { Right, Incomplete, Wrong };

// "○", "？" or "×", as the result label shows it.
Text mark(Verdict verdict);

// Judges the two answer boxes against the question (x + a)(x + b), in either order.
Verdict judge(const Text& text1, const Text& text2, int a, int b);

} // namespace exercise
