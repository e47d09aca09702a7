#!/usr/bin/env bash
# Runs a command in a private X session: its own Xvfb on a free display and its own session
# D-Bus, both ended when the command ends. The command's exit status is the script's.
#   tests/clients/x_session.sh COMMAND [ARGS...]
set -euo pipefail

runtime=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null; rm -rf "$runtime"' EXIT

# -displayfd picks a display that no other session holds and says which, once it is ready.
# -noreset: otherwise the server resets when its last client leaves (a short-lived look-up by
# xdotool or the accessibility library) and turns away a client that connects meanwhile.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$runtime/display" 2>"$runtime/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$runtime/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$runtime/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$runtime/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$runtime/display")"

exec 3>&-
dbus-run-session -- "$@"
