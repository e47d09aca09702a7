#!/usr/bin/env bash
# Builds the .deb from a build tree and checks what it holds, its control fields, the program's
# hardening, lintian's verdict, that the desktop entry and the AppStream metainfo pass their
# validators, and that libappstream under a Japanese locale gives the Japanese texts.
#   packaging/check_package.sh BUILD_DIR APP_ID
# A tree built without Debian's flags (the debug one) gets every check but those of hardening.
set -euo pipefail
# Lengths in characters, as lintian counts them, for the Japanese lines too.
export LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$build"
cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"
hardened=false
grep -q '^MIRELANTU_DEBIAN_FLAGS:BOOL=ON$' CMakeCache.txt && hardened=true

fail=0
check() { # description, command...
    if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; fi
}
lacks() { ! grep -q "$@"; }

listing=$(dpkg-deb -c "$deb")
contents=$(awk '{print $6}' <<<"$listing")
for path in ./usr/bin/mirelantu \
    "./usr/share/applications/$id.desktop" \
    "./usr/share/metainfo/$id.metainfo.xml" \
    "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
    ./usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/"$id.png" \
    ./usr/share/doc/mirelantu/copyright \
    ./usr/share/doc/mirelantu/changelog.gz \
    ./usr/share/man/man6/mirelantu.6.gz \
    ./usr/share/man/ja/man6/mirelantu.6.gz; do
    check "holds $path" grep -qxF "$path" <<<"$contents"
done
check "every folder rwxr-xr-x" lacks -E '^d' <<<"$(awk '$1 != "drwxr-xr-x"' <<<"$listing")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
check "depends on Qt Widgets" grep -q 'libqt6widgets6' <<<"$depends"
check "depends on Qt Svg" grep -q 'libqt6svg6' <<<"$depends"
check "depends on a Japanese Gothic font" grep -qF 'fonts-ipafont-gothic | fonts-japanese-gothic' <<<"$depends"
check "section education" test "$(dpkg-deb -f "$deb" Section)" = education
check "no Homepage" test -z "$(dpkg-deb -f "$deb" Homepage)"
description=$(dpkg-deb -f "$deb" Description)
longest() { local line max=0; while IFS= read -r line; do ((${#line} > max)) && max=${#line}; done; echo $max; }
check "description lines of at most 80 characters" test "$(longest <<<"$description")" -le 80
check "no description line starts with ;" lacks '^ *;' <<<"$description"
dpkg-deb -x "$deb" "$work/root"
gzip -dc "$work/root/usr/share/doc/mirelantu/changelog.gz" >"$work/changelog"
check "the changelog's version is the package's" \
    test "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$(dpkg-deb -f "$deb" Version)"
program=$work/root/usr/bin/mirelantu
dynamic=$(readelf -d "$program")
check "no RUNPATH or RPATH" lacks -E 'RUNPATH|RPATH' <<<"$dynamic"
check "no .comment section" lacks -F '.comment' <<<"$(readelf -S -W "$program")"
if $hardened; then
    symbols=$(readelf --dyn-syms -W "$program")
    check "bound at start (BIND_NOW)" grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic"
    check "read-only relocations (RELRO)" grep -q GNU_RELRO <<<"$(readelf -l -W "$program")"
    check "stack protector" grep -q __stack_chk_fail <<<"$symbols"
    check "position independent (PIE)" grep -q 'PIE' <<<"$dynamic"
    # The compiler fortifies only the calls whose bounds it can check, and here it proves every
    # one safe: the program imports no __*_chk function, so the flag is checked where it is given.
    commands=$(grep -c '"command":' compile_commands.json)
    check "every source compiled with _FORTIFY_SOURCE=2 and the stack protector ($commands)" test \
        "$(grep '"command":' compile_commands.json | grep -- '-D_FORTIFY_SOURCE=2' |
            grep -c -- '-fstack-protector-strong')" = "$commands"
else
    echo "(not built with Debian's flags: hardening not checked)"
fi

# lintian as a packager runs it: every tag, pedantic and experimental ones too. Where the tree
# was not built with Debian's flags, the tag that only they clear is left out.
suppress=()
$hardened || suppress=(--suppress-tags hardening-no-bindnow)
if lintian -EvIL +pedantic --tag-display-limit 0 --fail-on none "${suppress[@]}" "$deb" \
    >"$work/lintian.log" 2>&1; then
    tags=$(grep -E '^[EWIPXO]: ' "$work/lintian.log" || true)
    [ -z "$tags" ] || echo "$tags"
    check "lintian -EvIL +pedantic names no tag" test -z "$tags"
else
    cat "$work/lintian.log"
    check "lintian ran" false
fi

check "desktop entry valid" desktop-file-validate "$work/root/usr/share/applications/$id.desktop"
metainfo=$work/root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --pedantic --no-net "$metainfo" >"$work/appstream.log" 2>&1 || true
cat "$work/appstream.log"
check "metainfo valid, pedantic hints too" lacks -E '^[EWIP]: ' "$work/appstream.log"
check "metainfo validation passed" grep -q 'Validation was successful' "$work/appstream.log"
check "icon 16 is 16x16" grep -q '16 x 16' <<<"$(file "$work/root/usr/share/icons/hicolor/16x16/apps/$id.png")"

# The Japanese locale built into the work folder: the system's locales stay as they are.
mkdir "$work/locale"
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" 2>/dev/null || true
check "ja_JP.UTF-8 built (Debian's locales)" test -d "$work/locale/ja_JP.UTF-8"
check "libappstream under ja_JP.UTF-8 gives the Japanese texts" \
    env LOCPATH="$work/locale" LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 LANGUAGE= \
    /usr/bin/python3 "$here/metainfo_ja.py" "$metainfo"

exit $fail
