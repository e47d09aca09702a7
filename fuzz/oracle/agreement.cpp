/*
 * Runs one text through the core's readEntry, strictReading and confirmEntry twice: once by the
 * one-argument calls and once with oracle::numbers. It then compares the two results and returns a
 * message from difference for the first pair that disagrees. The checks run in a fixed order, and
 * each later check runs only once the earlier ones agree. Read values are compared bit for bit by
 * same and printed as hexadecimal floats by hex. Last, the magnitude readEntry gave is written by
 * shortestDecimal and by oracle::shortestFixed, and the two strings must match character for
 * character.
 */
#include "agreement.h"

#include "exercise/entry_rules.h"
#include "exercise/shortest_decimal.h"
#include "numbers.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace fuzz {

namespace {

using exercise::Text;

// Hexadecimal, so that a difference in the last bit shows.
std::string hex(std::optional<double> value) {
    if (!value) {
        return "none";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%a", *value);
    return text;
}

// To the bit: 0 and −0 differ. No value read is NaN.
bool same(std::optional<double> a, std::optional<double> b) {
    if (!a || !b) {
        // Two empty results agree, and an empty and a present one never do.
        return a.has_value() == b.has_value();
    }
    // == alone treats 0 and −0 as equal, so the sign bits are compared as well.
    return *a == *b && std::signbit(*a) == std::signbit(*b);
}

std::string difference(const std::string& what, const std::string& mine,
                       const std::string& oracle) {
    return what + " gives " + mine + ", the oracle " + oracle;
}

} // namespace

std::string checkAgainstOracle(const Text& text) {
    const double read = exercise::readEntry(text);
    const double oracleRead = exercise::readEntry(text, oracle::numbers);
    if (!same(read, oracleRead)) {
        return difference("readEntry", hex(read), hex(oracleRead));
    }
    const auto strict = exercise::strictReading(text);
    const auto oracleStrict = exercise::strictReading(text, oracle::numbers);
    if (!same(strict, oracleStrict)) {
        return difference("strictReading", hex(strict), hex(oracleStrict));
    }
    const exercise::Confirmation confirmed = exercise::confirmEntry(text);
    const exercise::Confirmation oracleConfirmed = exercise::confirmEntry(text, oracle::numbers);
    // A confirmation agrees only when both the number flag and the rewritten text match.
    if (confirmed.isNumber != oracleConfirmed.isNumber || confirmed.text != oracleConfirmed.text) {
        return difference("confirmEntry", exercise::utf8(confirmed.text),
                          exercise::utf8(oracleConfirmed.text));
    }
    const double magnitude = std::fabs(read);
    // Zero is skipped, so shortestFixed is only ever given a nonzero magnitude.
    if (magnitude != 0) {
        const std::string shortest = exercise::shortestDecimal(magnitude);
        const std::string oracleShortest = oracle::shortestFixed(magnitude);
        if (shortest != oracleShortest) {
            return difference("shortestDecimal(" + hex(magnitude) + ")", shortest, oracleShortest);
        }
    }
    return {};
}

} // namespace fuzz
