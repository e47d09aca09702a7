#pragma once

// The promises of the answer rules, checked on any text. Each returns an empty string when the
// promise holds, else what broke. The fuzz targets and the corpus replay test share them.

#include "exercise/text.h"

#include <string>

namespace fuzz {

// Confirming is idempotent, a confirmed entry reads back as the value typed, and a text that is
// no number comes back unchanged and reported as such.
std::string checkConfirm(const exercise::Text& text);

// Every value read is finite, and a text with a strict reading reads as that value.
std::string checkRead(const exercise::Text& text);

// Right exactly when the two values read are {a, b} in either order; the verdict does not
// depend on the order of the boxes; incomplete only with an empty box.
std::string checkJudge(const exercise::Text& text1, const exercise::Text& text2, int a, int b);

// For the fuzz targets: prints what broke and aborts, so libFuzzer keeps the input.
void require(const std::string& broken);

} // namespace fuzz
