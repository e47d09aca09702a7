/*
 * Builds the spoken Japanese form of x² + px + q. Each sign becomes a word, and each magnitude is
 * written in ASCII digits.
 */
#include "spoken_expression.h"

#include <cstdlib>
#include <string>

namespace exercise {

namespace {

Text digits(int magnitude) {
    const std::string ascii = std::to_string(magnitude);
    return Text(ascii.begin(), ascii.end());
}

// Only a negative value reads as ひく; zero and positive values read as たす.
Text operation(int value) {
    return value < 0 ? U" ひく " : U" たす ";
}

} // namespace

Text speakExpression(int p, int q) {
    const int m = std::abs(p);
    return U"エックスの二乗" + operation(p) + (m == 1 ? Text() : digits(m)) + U"エックス" +
           operation(q) + digits(std::abs(q));
}

} // namespace exercise
