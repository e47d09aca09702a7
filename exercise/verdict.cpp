#include "verdict.h"

#include "entry.h"

namespace exercise {

Text mark(Verdict verdict) {
    switch (verdict) {
    case Verdict::Right:
        return U"○";
    case Verdict::Incomplete:
        return U"？";
    case Verdict::Wrong:
        break;
    }
    return U"×";
}

Verdict judge(const Text& text1, const Text& text2, int a, int b) {
    const double e1 = readEntry(text1);
    const double e2 = readEntry(text2);
    // Equal sum and product mean the pair {a, b}, but floating-point products round: 2 + 2⁻⁵¹
    // and 3 − 2⁻⁵¹ have the sum 5 and a product that rounds to 6. So compare the pair itself.
    const bool right = (e1 == a && e2 == b) || (e1 == b && e2 == a);
    if (right) {
        return Verdict::Right;
    }
    return text1.empty() || text2.empty() ? Verdict::Incomplete : Verdict::Wrong;
}

} // namespace exercise
