#!/usr/bin/env bash
# The page's app tests (app_test.mjs) on the release's zip unzipped into a folder, as a teacher
# puts it on a host: the zip must hold one folder, mirelantu, with every file of the built page.
#   unzipped_app_test.sh PAGE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$("$here/../../packaging/source_date_epoch.sh" "$here/../..")} \
    /usr/bin/python3 "$here/../../packaging/web_zip.py" "$page" "$work/page.zip"
/usr/bin/python3 -m zipfile -e "$work/page.zip" "$work/host"
inside=$(ls -A "$work/host")
if [ "$inside" != mirelantu ]; then
    echo "FAILED: the zip holds $inside, not the one folder mirelantu"
    exit 1
fi
if ! diff -r "$page" "$work/host/mirelantu"; then
    echo "FAILED: the unzipped folder differs from the built page (above)"
    exit 1
fi
echo "ok: the zip holds the one folder mirelantu, the built page file for file"
MIRELANTU_PAGE=$work/host/mirelantu node "$here/app_test.mjs"
