#!/usr/bin/env bash
# Builds the .deb from a build tree and checks what it holds, its control fields, and that the
# desktop entry and the AppStream metainfo pass their validators.
#   packaging/check_package.sh BUILD_DIR APP_ID
set -euo pipefail
build=$(cd "$1" && pwd)
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$build"
cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"

fail=0
check() { # description, command...
    if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; fi
}

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/mirelantu \
    "./usr/share/applications/$id.desktop" \
    "./usr/share/metainfo/$id.metainfo.xml" \
    "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
    ./usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/"$id.png" \
    ./usr/share/doc/mirelantu/copyright; do
    check "holds $path" grep -qxF "$path" <<<"$contents"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
check "depends on Qt Widgets" grep -q 'libqt6widgets6' <<<"$depends"
check "depends on Qt Svg" grep -q 'libqt6svg6' <<<"$depends"
check "depends on a Japanese Gothic font" grep -qF 'fonts-ipafont-gothic | fonts-japanese-gothic' <<<"$depends"
check "section education" test "$(dpkg-deb -f "$deb" Section)" = education

dpkg-deb -x "$deb" "$work/root"
check "desktop entry valid" desktop-file-validate "$work/root/usr/share/applications/$id.desktop"
check "metainfo valid" appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml"
check "icon 16 is 16x16" grep -q '16 x 16' <<<"$(file "$work/root/usr/share/icons/hicolor/16x16/apps/$id.png")"

exit $fail
