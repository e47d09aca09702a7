#!/usr/bin/env bash
# Start-up of the drill against its floor, a bare Qt window of the same size, both built with
# the program's release flags and both ending at their first paint. Prints, on the offscreen
# platform and under Xvfb: median wall time (hyperfine, the two run alternately in rounds),
# median peak RSS (/usr/bin/time), the instruction count of one start-up (callgrind) and the
# ratios drill / floor.
#   bench/startup.sh            (ROUNDS=5 RUNS=10 by default)
# Needs Debian's hyperfine, time, valgrind and xvfb besides what ./build.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-5}
runs=${RUNS:-10}

for tool in hyperfine /usr/bin/time valgrind Xvfb; do
    command -v "$tool" >/dev/null || {
        echo "needs $tool: apt-get install hyperfine time valgrind xvfb" >&2
        exit 1
    }
done

[ -f build/bench/build.ninja ] || cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
floor=build/bench/bench/startup_floor
drill=build/bench/bench/startup_drill
work=$(mktemp -d)

Xvfb :97 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Median over rounds of each round's median, in milliseconds; the order flips every round.
wall() { # program
    for round in $(seq "$rounds"); do
        if [ $((round % 2)) -eq 1 ]; then order=("$floor" "$drill"); else order=("$drill" "$floor"); fi
        hyperfine -N --warmup 2 --runs "$runs" --export-csv "$work/round.csv" "${order[@]}" >/dev/null 2>&1
        awk -F, -v p="$1" '$1 == p { print $4 * 1000 }' "$work/round.csv"
    done | median
}

rss() { # program → median peak RSS in KiB
    for _ in $(seq "$runs"); do
        /usr/bin/time -f %M "$1" 2>&1 >/dev/null | tail -n 1
    done | median
}

instructions() { # program
    valgrind --tool=callgrind --callgrind-out-file="$work/cg" "$1" >/dev/null 2>&1
    awk '/^(summary|totals):/ { print $2; exit }' "$work/cg"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

echo "machine: $(uname -m), $(nproc) cores, $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo); $(date -u +%Y-%m-%d)"
printf '%-10s %12s %12s %7s %12s %12s %10s\n' platform "floor ms" "drill ms" ratio "floor KiB" "drill KiB" "+KiB"
for platform in offscreen xcb; do
    export QT_QPA_PLATFORM=$platform DISPLAY=:97
    wf=$(wall "$floor")
    wd=$(wall "$drill")
    rf=$(rss "$floor")
    rd=$(rss "$drill")
    printf '%-10s %12.2f %12.2f %7s %12d %12d %10d\n' "$platform" "$wf" "$wd" "$(ratio "$wd" "$wf")" \
        "$rf" "$rd" $((rd - rf))
done

export QT_QPA_PLATFORM=offscreen
i_floor=$(instructions "$floor")
i_drill=$(instructions "$drill")
echo "instructions (callgrind, offscreen): floor $i_floor, drill $i_drill, ratio $(ratio "$i_drill" "$i_floor")"
