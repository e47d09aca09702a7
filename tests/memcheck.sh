#!/usr/bin/env bash
# Runs the core's tests and every test of the desktop window under valgrind's memcheck and fails
# on any error or definite leak. Needs a debug build (./build.sh test makes one):
#   tests/memcheck.sh [BUILD_DIR]        (default build/debug)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}

export QT_QPA_PLATFORM=offscreen
# The model test's full run is for ctest; under valgrind a shorter one covers the same code.
export MIRELANTU_MODEL_EVENTS=${MIRELANTU_MODEL_EVENTS:-500}

status=0
for test in "$build"/tests/exercise_tests "$build"/tests/desktop/*_test; do
    [ -x "$test" ] || continue
    log=$(mktemp)
    if valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
        --num-callers=40 "$test" >"$log" 2>&1; then
        echo "memcheck clean: $(basename "$test")"
    else
        # The test's own output with valgrind's report among it, as it ran.
        echo "memcheck FAILED: $(basename "$test"); its output:"
        cat "$log"
        status=1
    fi
    rm -f "$log"
done
exit $status
