#!/usr/bin/env bash
# Runs a command with a home and XDG folders of its own, removed when it ends, so that the
# session's services (dconf, the accessibility bus, speech-dispatcher, Orca) neither read nor
# write the user's. Wrap x_session.sh in it, so that the session bus starts them there too:
#   tests/clients/private_home.sh tests/clients/x_session.sh COMMAND [ARGS...]
set -euo pipefail

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/config" "$home/data" "$home/cache" "$home/runtime"
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
    XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/runtime
"$@"
