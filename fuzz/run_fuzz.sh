#!/usr/bin/env bash
# Runs one fuzz target for a bounded time over the committed seed corpus, which it leaves
# untouched: what the run finds goes to a scratch folder. Prints the number of executions.
#   fuzz/run_fuzz.sh TARGET CORPUS DICT SECONDS
set -euo pipefail
target=$1 corpus=$2 dict=$3 seconds=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1
set +e
"$target" -max_total_time="$seconds" -dict="$dict" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$scratch/" "$scratch" "$corpus" >"$scratch/log" 2>&1
status=$?
set -e
grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$scratch/log" || true
if [ $status -ne 0 ]; then
    tail -n 60 "$scratch/log"
    for crash in "$scratch"/crash-* "$scratch"/leak-* "$scratch"/timeout-*; do
        [ -e "$crash" ] && { echo "finding: $(basename "$crash")"; od -c "$crash" | head -20; }
    done
    exit $status
fi
