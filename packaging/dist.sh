#!/usr/bin/env bash
# Puts a release's files in one folder, each named by the version project() gives, which the
# .deb carries and the changelog and the metainfo's newest release must name too:
#   mirelantu-VERSION.tar.gz       the source at GIT_DIR's last commit (git archive)
#   mirelantu_VERSION_ARCH.deb     the package TREE's ./build.sh package made
#   mirelantu-web-VERSION.zip      TREE's build/web/page as one folder, mirelantu/
#   SHA256SUMS                     the three above
#   packaging/dist.sh GIT_DIR TREE OUT_DIR        (./build.sh dist builds TREE first)
# Every file takes its times from SOURCE_DATE_EPOCH or the commit, so that two builds of one
# source give the same bytes (packaging/reproducible.sh compares them).
set -euo pipefail
[ $# -eq 3 ] || { sed -n '2,9p' "$0" >&2; exit 2; }
git_dir=$1 tree=$2 out=$3
: "${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH must be set, as ./build.sh sets it}"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$tree/build/release/CMakeCache.txt")
[ -n "$version" ] || { echo "no version in $tree/build/release: build the release first" >&2; exit 1; }
changelog=$(dpkg-parsechangelog -l "$tree/packaging/changelog" -S Version)
metainfo=$(grep -o -m 1 '<release version="[^"]*"' "$tree/packaging/org.mirelantu.mirelantu.metainfo.xml" |
    cut -d'"' -f2)
if [ "$changelog" != "$version" ] || [ "$metainfo" != "$version" ]; then
    echo "the version is $version, but the changelog names $changelog and the metainfo's newest" \
        "release $metainfo: give each the release's entry" >&2
    exit 1
fi

deb=mirelantu_${version}_$(dpkg --print-architecture).deb
source=mirelantu-$version.tar.gz
web=mirelantu-web-$version.zip
mkdir -p "$out"
rm -f "$out/$source" "$out/$deb" "$out/$web" "$out/SHA256SUMS"

# git archive gives every file the commit's time and root as owner; its modes follow tar.umask,
# pinned here against the caller's configuration. gzip -n keeps no name or time.
git -C "$git_dir" -c tar.umask=0022 archive --format=tar --prefix="mirelantu-$version/" HEAD |
    gzip -9 -n >"$out/$source"
cp "$tree/build/package/$deb" "$out/$deb"
/usr/bin/python3 "$tree/packaging/web_zip.py" "$tree/build/web/page" "$out/$web"
(cd "$out" && sha256sum "$source" "$deb" "$web" >SHA256SUMS)
ls -l "$out"
