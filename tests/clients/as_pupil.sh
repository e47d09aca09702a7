#!/usr/bin/env bash
# Runs a command as nobody when run as root, as CI does: Mozc will not run as root. Each
# argument that names a file or a folder (the scripts, the test program, its modules) is copied
# to a folder nobody can read first, all side by side, since the build may lie where only root
# can.
#   tests/clients/as_pupil.sh COMMAND [ARGS...]
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
args=()
for arg in "$@"; do
    if [ -f "$arg" ] || [ -d "$arg" ]; then
        cp -r "$arg" "$copy/"
        args+=("$copy/$(basename "$arg")")
    else
        args+=("$arg")
    fi
done
chmod -R a+rX "$copy"

env -u TMPDIR setpriv --reuid=nobody --regid=nogroup --clear-groups -- "${args[@]}"
