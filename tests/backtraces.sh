#!/usr/bin/env bash
# Prints the backtrace of each core dump under FOLDER, by gdb, and keeps it beside the core as
# CORE.backtrace.txt: a test program or browser that crashed while ./build.sh test ran (it turns
# core dumps on) left its core in the folder it ran in.
#   tests/backtraces.sh FOLDER
set -uo pipefail
folder=${1:?name the folder to look for cores in}
found=0
while IFS= read -r -d '' core; do
    found=1
    program=$(file -b "$core" | sed -n "s/.*execfn: '\([^']*\)'.*/\1/p")
    echo "core of ${program:-an unknown program}: $core"
    gdb --batch -nx -ex 'bt 40' -ex 'echo every thread:\n' -ex 'thread apply all bt 20' \
        ${program:+"$program"} "$core" >"$core.backtrace.txt" 2>&1
    # The thread the signal ended; every thread's in the file.
    sed '/^every thread:/q' "$core.backtrace.txt" | grep -E '^(#|Program terminated|Core was)' |
        sed 's/^/  /'
    echo "  every thread's backtrace: $core.backtrace.txt"
done < <(find "$folder" -type f \( -name core -o -name 'core.[0-9]*' \) -print0 2>/dev/null)
[ $found = 1 ] || echo "no core under $folder"
