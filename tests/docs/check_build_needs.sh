#!/usr/bin/env bash
# What docs/installing.md says a build needs is what build.sh installs and the package declares:
# every package of build.sh's lists for building, running, packaging, the page and a release
# named in its section "What a build needs", and the .deb's Depends and Recommends as
# packaging/CMakeLists.txt sets them.
#   tests/docs/check_build_needs.sh SOURCE_DIR
set -euo pipefail
root=$1
section=$(sed -n '/^## What a build needs$/,/^## /p' "$root/docs/installing.md")
[ -n "$section" ] || { echo "FAILED: docs/installing.md has no section \"What a build needs\""; exit 1; }
fail=0
for list in build_packages run_packages package_packages web_packages dist_packages; do
    packages=$(sed -n "s/^$list=(\(.*\))\$/\1/p" "$root/build.sh")
    [ -n "$packages" ] || { echo "FAILED: build.sh has no one-line list $list"; fail=1; continue; }
    for package in $packages; do
        if ! grep -qF "\`$package\`" <<<"$section"; then
            echo "FAILED: $list in build.sh names $package, docs/installing.md does not"
            fail=1
        fi
    done
done
for field in DEPENDS RECOMMENDS; do
    value=$(sed -n "s/^set(CPACK_DEBIAN_PACKAGE_$field \"\(.*\)\")\$/\1/p" "$root/packaging/CMakeLists.txt")
    if [ -z "$value" ] || ! grep -qF "\`$value\`" <<<"$(tr '\n' ' ' <<<"$section" | tr -s ' ')"; then
        echo "FAILED: the package's $field is \"$value\", which docs/installing.md does not name whole"
        fail=1
    fi
done
[ $fail -ne 0 ] || echo "ok: docs/installing.md names every package build.sh installs to build, run, package and release, and the .deb's Depends and Recommends"
exit $fail
