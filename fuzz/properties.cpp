/*
 * Checks the core's answer rules as properties. Each check returns an empty string when the rule
 * holds, else a message naming what broke. checkConfirm ties confirmEntry to strictReading and
 * readEntry. checkRead ties readEntry to strictReading. checkJudge ties judge to readEntry on both
 * boxes and to the pair a, b. require turns a non-empty message into an abort.
 */
#include "properties.h"

#include "exercise/entry.h"
#include "exercise/verdict.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

using exercise::Text;

std::string checkConfirm(const Text& text) {
    const exercise::Confirmation once = exercise::confirmEntry(text);
    const auto value = exercise::strictReading(text);
    if (!once.isNumber) {
        // A text that is no number must come back exactly as given and must have no strict reading
        // either.
        if (once.text != text) {
            return "a text that is no number was changed";
        }
        if (value) {
            return "a text with a strict reading was reported as no number";
        }
        return {};
    }
    if (!value) {
        return "a text without a strict reading was confirmed";
    }
    // Confirming the confirmed text again must keep it a number and leave it unchanged.
    const exercise::Confirmation twice = exercise::confirmEntry(once.text);
    if (!twice.isNumber || twice.text != once.text) {
        return "confirming twice differs from confirming once";
    }
    // The comparison uses ==, so a confirmed 0 reading back as −0, or the reverse, still passes.
    if (exercise::readEntry(once.text) != *value) {
        return "the confirmed entry does not read back as the value typed";
    }
    // A value of 0 keeps the text as typed, whatever sign it was typed with.
    if (*value == 0) {
        return once.text == text ? "" : "a value of 0 did not keep its text";
    }
    // A confirmed nonzero value must start with a fullwidth sign mark. For example, a value of 3
    // needs a text beginning with ＋.
    const char32_t mark = *value > 0 ? U'＋' : U'－';
    if (once.text.empty() || once.text.front() != mark) {
        return "the sign mark does not match the value";
    }
    return {};
}

std::string checkRead(const Text& text) {
    const double value = exercise::readEntry(text);
    if (!std::isfinite(value)) {
        return "a value read is not finite";
    }
    const auto strict = exercise::strictReading(text);
    // The rule applies only to a text that has a strict reading. Texts without one are checked
    // only for finiteness.
    if (strict && *strict != value) {
        return "the reading differs from the strict reading";
    }
    return {};
}

std::string checkJudge(const Text& text1, const Text& text2, int a, int b) {
    const double e1 = exercise::readEntry(text1);
    const double e2 = exercise::readEntry(text2);
    if (!std::isfinite(e1) || !std::isfinite(e2)) {
        return "a value read is not finite";
    }
    const exercise::Verdict verdict = exercise::judge(text1, text2, a, b);
    // Swapping the two boxes must not change the verdict.
    if (verdict != exercise::judge(text2, text1, a, b)) {
        return "the verdict depends on the order of the boxes";
    }
    // The ints convert to double here. With a = 3 and b = 5, the readings 5 and 3 form the pair,
    // and so do 3 and 5.
    const bool pair = (e1 == a && e2 == b) || (e1 == b && e2 == a);
    if ((verdict == exercise::Verdict::Right) != pair) {
        return pair ? "the right pair was not judged right" : "a wrong answer was judged right";
    }
    const bool empty = text1.empty() || text2.empty();
    // For a right pair, the check above already settled the verdict. Otherwise the verdict must be
    // Incomplete exactly when a box is empty.
    if (!pair && (verdict == exercise::Verdict::Incomplete) != empty) {
        return "incomplete does not match an empty box";
    }
    return {};
}

void require(const std::string& broken) {
    if (!broken.empty()) {
        // The message goes to stderr before the abort, so it is printed next to the input that
        // broke the rule.
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
}

} // namespace fuzz
