#!/usr/bin/env bash
# Builds the release program, its .deb, the page and the release archives (packaging/dist.sh: the
# source archive, the .deb and the page's zip, with SHA256SUMS) twice, each from its own copy of the source,
# the second copy at another path, with its files' times set to now, its folders listed in the
# reverse order (disorderfs), under another umask, time zone and locale; then compares every artefact byte for byte and names each that differs, with
# diffoscope's account of how. In a git checkout, the .deb is also built at the last commit and
# then at a next one in one tree, and compared with a fresh clone's. The first
# release tree then gets the package checks, lintian's hardening tags included, since it is the
# tree the .deb ships from.
#   packaging/reproducible.sh [SOURCE_DIR]        (default: this checkout, as it stands)
# KEEP=1 keeps the two builds (the folder is printed).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "${1:-$here/..}" && pwd -P)
work=$(mktemp -d)
# The second copy is seen through disorderfs, which lists every folder in the reverse order.
second=$work/second-build-somewhere-else/src
mounted() { mountpoint -q "$second"; }
finish() {
    if mounted; then fusermount -u "$second"; fi
    if [ "${KEEP:-0}" = 1 ]; then echo "builds kept in $work"; else rm -rf "$work"; fi
}
trap finish EXIT
started=$SECONDS

# As ./build.sh does: the source's own time, when the caller gives none.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$("$here/source_date_epoch.sh" "$source_dir")}
echo "SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"

fail=0
from_git=

# From a tarball with no git, the source's time is the same as from the checkout.
if git -C "$source_dir" rev-parse --verify -q HEAD >/dev/null 2>&1; then
    mkdir "$work/tarball"
    git -C "$source_dir" archive HEAD | tar -x -C "$work/tarball"
    from_git=$(git -C "$source_dir" log -1 --format=%ct)
    from_tarball=$("$here/source_date_epoch.sh" "$work/tarball")
    if [ "$from_git" = "$from_tarball" ]; then
        echo "ok: the source's time from a tarball ($from_tarball) is the last commit's"
    else
        echo "FAILED: the source's time from a tarball is $from_tarball, the last commit's $from_git"
        fail=1
    fi
    rm -rf "$work/tarball"
fi

# The working tree as it stands: tracked and new files, not what git ignores (builds, modules).
copy() { # destination, extra tar options...
    mkdir -p "$1"
    if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
            tar --null --ignore-failed-read -T - -cf -) | tar -x -C "$1" "${@:2}"
    else
        tar -C "$source_dir" --exclude=./build --exclude=node_modules -cf - . | tar -x -C "$1" "${@:2}"
    fi
}

build() { # source copy, log
    (
        cd "$1"
        # The program and the .deb as a builder makes them; the page as ./build.sh web does; the
        # release's files as ./build.sh dist does, the source archive from the checkout's last
        # commit (the copies have no git).
        ./build.sh package
        cmake --preset web
        cmake --build --preset web --target mirelantu_web
        if [ "$from_git" ]; then
            packaging/dist.sh "$source_dir" . build/dist
        fi
    ) >"$2" 2>&1 || {
        tail -n 40 "$2"
        echo "FAILED: the build in $1 (log above)"
        exit 1
    }
}

first=$work/a/mirelantu
copy "$first"
copy "$work/second-store" --touch
mkdir -p "$second"
disorderfs --quiet --reverse-dirents=yes "$work/second-store" "$second" >/dev/null ||
    { echo "FAILED: disorderfs (it needs /dev/fuse)"; exit 1; }
mkdir -p "$work/locale"
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" 2>/dev/null || true
[ -d "$work/locale/ja_JP.UTF-8" ] || { echo "FAILED: localedef ja_JP.UTF-8 (Debian's locales)"; exit 1; }

echo "building in $first (umask 022, UTC, C.UTF-8)"
(
    umask 022
    export TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8
    build "$first" "$work/first.log"
)
echo "building in $second (folders in reverse order, umask 002, JST-9, ja_JP.UTF-8)"
(
    umask 002
    export LOCPATH=$work/locale
    export TZ=JST-9 LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 2>/dev/null # bash itself cannot load it
    locale 2>&1 | grep -q 'Cannot set' && { echo "FAILED: ja_JP.UTF-8 does not load"; exit 1; }
    build "$second" "$work/second.log"
)

artefacts() { # build copy → artefact paths relative to it, one a line
    (cd "$1" && {
        echo build/release/desktop/mirelantu
        ls build/package/*.deb
        find build/web/page -type f
        ls build/web/web/*.wasm build/web/web/*.js
        if [ "$from_git" ]; then ls build/dist/*; fi
    } | sort)
}

if ! diff <(artefacts "$first") <(artefacts "$second") >"$work/lists.diff"; then
    echo "FAILED: the two builds made different sets of artefacts:"
    cat "$work/lists.diff"
    fail=1
fi
while read -r artefact; do
    if cmp -s "$first/$artefact" "$second/$artefact"; then
        echo "same: $artefact"
    else
        echo "DIFFERS: $artefact"
        fail=1
        if command -v diffoscope >/dev/null; then
            diffoscope --no-progress --text - --max-text-report-size 40000 \
                "$first/$artefact" "$second/$artefact" 2>&1 | head -n 120 || true
        else
            cmp "$first/$artefact" "$second/$artefact" || true
        fi
    fi
done < <(artefacts "$first")

# A tree built at one commit and then at the next, as a developer's is, must give the .deb a fresh
# clone of the next gives: nothing the build keeps from the first commit (the resource
# compiler's times) may reach the second. The next commit is made here, a day after the last,
# so that the check needs no history beyond the last commit (a shallow clone has none).
across_commits() {
    local log=$work/across.log
    git clone -q --no-local "$source_dir" "$work/across" || return 1
    (
        unset SOURCE_DATE_EPOCH
        set -e
        cd "$work/across"
        ./build.sh package
        # The same author as the last commit's, as the next commit on this tree would have.
        GIT_COMMITTER_DATE="$(($(git log -1 --format=%ct) + 86400)) +0000" \
            git -c user.name="$(git log -1 --format=%an)" -c user.email="$(git log -1 --format=%ae)" \
            commit -q --allow-empty -m "the next commit"
        ./build.sh package
        git clone -q --no-local "$work/across" "$work/fresh"
        cd "$work/fresh"
        ./build.sh package
    ) >"$log" 2>&1 || {
        tail -n 40 "$log"
        echo "FAILED: the builds across commits (log above)"
        return 1
    }
    local across fresh
    across=$(ls "$work"/across/build/package/*.deb)
    fresh=$(ls "$work"/fresh/build/package/*.deb)
    if cmp -s "$across" "$fresh"; then
        echo "same: the .deb built at the last commit then the next in one tree, and from a fresh clone"
    else
        echo "DIFFERS: the .deb built at the last commit then the next in one tree, from a fresh clone's"
        diffoscope --no-progress --text - --max-text-report-size 40000 "$across" "$fresh" 2>&1 |
            head -n 120 || true
        return 1
    fi
}
if [ "$from_git" ]; then
    echo "building ${source_dir##*/} at the last commit, then at a next commit in the same tree"
    across_commits || fail=1
fi

echo "the release package's checks:"
"$here/check_package.sh" "$first/build/release" org.mirelantu.mirelantu || fail=1

echo "took $((SECONDS - started)) s"
exit $fail
