#!/usr/bin/env bash
# Renders each manual page given with man at every width from 60 to 100 columns and checks that
# no option name the page writes (\-name in its source) is broken across a line: each stands
# whole in the text as often as in the source, and none starts a line after one that ends in a
# hyphen, which groff writes where it breaks a word (Japanese text, with no spaces, breaks
# before the name as "‐" and "-platform"); and that each names VERSION, project()'s, in its
# footer, with no @NAME@ left unwritten by CMake's configure_file.
#   packaging/check_man.sh VERSION PAGE...
set -euo pipefail
export LC_ALL=C.UTF-8
version=$1
shift
fail=0
for page in "$@"; do
    footer=$(MANWIDTH=80 man -l "$page" 2>&1 | col -bx | tail -n 1)
    if ! grep -qF "Mirelantu $version" <<<"$footer" || grep -q '@[A-Z_]*@' "$page"; then
        echo "FAILED: $page names another version than $version: $footer"
        fail=1
    fi
    names=$(grep -o '\\-[A-Za-z][A-Za-z-]*' "$page" | sed 's/^\\//' | sort -u)
    [ -n "$names" ] || { echo "FAILED: $page names no option"; fail=1; }
    for width in $(seq 60 100); do
        text=$(MANWIDTH=$width man -l "$page" 2>&1 | col -bx)
        problems=()
        for name in $names; do
            written=$(grep -o -- "\\\\-${name#-}\\b" "$page" | wc -l)
            shown=$(grep -o -- "$name\\b" <<<"$text" | wc -l)
            [ "$shown" -eq "$written" ] || problems+=("$name shown $shown times, written $written")
        done
        for name in $names; do
            broken=$(awk -v name="$name" 'ended && index($1, name) == 1 { print prev " / " $0 }
                { ended = /[-‐]$/; prev = $0 }' <<<"$text")
            [ -z "$broken" ] || problems+=("$name broken: $broken")
        done
        if [ ${#problems[@]} -gt 0 ]; then
            echo "FAILED: $page at $width columns: ${problems[*]}"
            fail=1
        fi
    done
    [ $fail -ne 0 ] || echo "ok: $page names Mirelantu $version, at 60 to 100 columns: $(echo $names) whole"
done
exit $fail
