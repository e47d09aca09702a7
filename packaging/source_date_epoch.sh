#!/usr/bin/env bash
# Prints when the source last changed, in seconds since 1970, for SOURCE_DATE_EPOCH: the last
# commit's time in a git checkout; in an unpacked tarball, the newest file's time (git archive
# gives every file the commit's time). Build folders and npm's modules do not count.
#   packaging/source_date_epoch.sh [SOURCE_DIR]
set -euo pipefail
dir=$(cd "${1:-.}" && pwd -P)
if command -v git >/dev/null && [ "$(git -C "$dir" rev-parse --show-toplevel 2>/dev/null)" = "$dir" ]; then
    git -C "$dir" log -1 --format=%ct
else
    find "$dir" \( -path "$dir/build" -o -path "$dir/.git" -o -name node_modules \) -prune \
        -o -type f -printf '%T@\n' | sort -n | tail -n 1 | cut -d. -f1
fi
