/*
 * Times the exercise core's frequent calls with Google Benchmark: posing a question and laying out
 * its expression, confirming a typed entry, reading a confirmed entry back, and judging two
 * answers. Each capture feeds one fixed Text, so a run times a single path through the call. The
 * inputs range from a plain digit, full-width signs and digits, fractions and letters to the
 * longest entry allowed and long decimals.
 */
#include "exercise/drill.h"
#include "exercise/entry.h"
#include "exercise/expression_layout.h"

#include <benchmark/benchmark.h>

namespace {

using exercise::Text;

void poseAndLayout(benchmark::State& state) {
    exercise::Drill drill;
    // The drill is started once, outside the timed loop, so each iteration times only posing and
    // layout.
    drill.startDrill();
    for (auto _ : state) {
        benchmark::DoNotOptimize(drill.poseQuestion());
        benchmark::DoNotOptimize(exercise::layoutExpression(drill.p(), drill.q()));
    }
}
BENCHMARK(poseAndLayout);

void confirm(benchmark::State& state, Text typed) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(exercise::confirmEntry(typed));
    }
}
BENCHMARK_CAPTURE(confirm, digit, Text(U"3"));
BENCHMARK_CAPTURE(confirm, fullWidthMinusTen, Text(U"－１０"));
BENCHMARK_CAPTURE(confirm, fraction, Text(U"2.5"));
BENCHMARK_CAPTURE(confirm, junk, Text(U"abc"));
// maxEntryLength copies of '7', the longest entry allowed.
BENCHMARK_CAPTURE(confirm, longest, Text(exercise::maxEntryLength, U'7'));
BENCHMARK_CAPTURE(confirm, seventeenDigits, Text(U"0.30000000000000004"));
BENCHMARK_CAPTURE(confirm, tiny, Text(U"0.00000015"));

void read(benchmark::State& state, Text typed) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(exercise::readEntry(typed));
    }
}
BENCHMARK_CAPTURE(read, confirmedDigit, Text(U"＋3"));
BENCHMARK_CAPTURE(read, fraction, Text(U"＋2.5"));
BENCHMARK_CAPTURE(read, seventeenDigits, Text(U"0.30000000000000004"));
BENCHMARK_CAPTURE(read, halfway, Text(U"9007199254740993"));
BENCHMARK_CAPTURE(read, longest, Text(exercise::maxEntryLength, U'7'));

void judge(benchmark::State& state, Text text1, Text text2) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(exercise::judge(text1, text2, 2, 3));
    }
}
BENCHMARK_CAPTURE(judge, right, Text(U"＋2"), Text(U"＋3"));
BENCHMARK_CAPTURE(judge, wrong, Text(U"－10"), Text(U"＋9"));
BENCHMARK_CAPTURE(judge, empty, Text(), Text(U"＋3"));

} // namespace
