#!/usr/bin/env bash
# Runs a command beside fcitx5 with Mozc as its Japanese input method, each in a home of its
# own, and the command's Qt through fcitx5. Run it inside x_session.sh, as a user other than
# root: Mozc will not run as root.
#   tests/clients/mozc_session.sh COMMAND [ARGS...]
set -euo pipefail

home=$(mktemp -d)
# fcitx5 starts mozc_server, which leaves it and would outlive the session: it is found by a
# mark in the environment it inherits from fcitx5.
stop() {
    kill "${fcitx:-}" 2>/dev/null || true
    for environ in /proc/[0-9]*/environ; do
        if { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "MIRELANTU_SESSION=$home"; then
            pid=${environ#/proc/}
            kill "${pid%/environ}" 2>/dev/null || true
        fi
    done
    wait
    rm -rf "$home"
}
trap stop EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_CONFIG_HOME/fcitx5" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A US keyboard and Mozc, Mozc on in every new window; Control+Space turns it off and on.
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
PROFILE
cat >"$XDG_CONFIG_HOME/fcitx5/config" <<'CONFIG'
[Hotkey/TriggerKeys]
0=Control+space

[Behavior]
ActiveByDefault=True
ShareInputState=No
CONFIG

MIRELANTU_SESSION=$home fcitx5 ${FCITX_VERBOSE:-} >"$home/fcitx5.log" 2>&1 &
fcitx=$!
# Ready once it owns its name on the session bus. (Asking fcitx5-remote would have the bus
# start a second fcitx5 of its own.)
owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 300); do
    owned && break
    kill -0 "$fcitx" 2>/dev/null || { cat "$home/fcitx5.log" >&2; exit 1; }
    sleep 0.1
done
owned || { echo "fcitx5 did not start" >&2; cat "$home/fcitx5.log" >&2; exit 1; }

export QT_IM_MODULE=fcitx
"$@" || { status=$?; cat "$home/fcitx5.log" >&2; exit "$status"; }
