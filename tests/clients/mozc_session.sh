#!/usr/bin/env bash
# Runs a command beside Mozc as its Japanese input method, under fcitx5 or, with
# MIRELANTU_FRAMEWORK=ibus, under IBus, each in a home of its own, Mozc on in every new window;
# the command's Qt reaches the framework (Qt's own IBus input context for IBus). Control+Space
# turns Mozc off and on under fcitx5; under IBus (without its panel, which switches engines)
# Mozc's own Hankaku/Zenkaku key does. Run it inside x_session.sh, as a user other than root:
# Mozc will not run as root.
#   [MIRELANTU_FRAMEWORK=fcitx5|ibus] tests/clients/mozc_session.sh COMMAND [ARGS...]
set -euo pipefail

framework=${MIRELANTU_FRAMEWORK:-fcitx5}
case $framework in
fcitx5 | ibus) ;;
*)
    echo "MIRELANTU_FRAMEWORK: fcitx5 or ibus, not $framework" >&2
    exit 2
    ;;
esac

home=$(mktemp -d)
# The framework starts Mozc's server, which leaves it and would outlive the session: it is found
# by a mark in the environment it inherits.
stop() {
    kill "${daemon:-}" 2>/dev/null || true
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
mkdir -p "$XDG_CONFIG_HOME/fcitx5" "$XDG_CONFIG_HOME/mozc" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
log=$home/$framework.log

# Whether `name` has an owner on the session bus.
owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# Waits until the command given succeeds, the daemon still running.
await() {
    for _ in $(seq 300); do
        "$@" && return 0
        kill -0 "$daemon" 2>/dev/null || { cat "$log" >&2; exit 1; }
        sleep 0.1
    done
    echo "$framework did not start" >&2
    cat "$log" >&2
    exit 1
}

start_fcitx5() {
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
    MIRELANTU_SESSION=$home fcitx5 ${FCITX_VERBOSE:-} >"$log" 2>&1 &
    daemon=$!
    # Ready once it owns its name on the session bus. (Asking fcitx5-remote would have the bus
    # start a second fcitx5 of its own.)
    await owned org.fcitx.Fcitx5
    export QT_IM_MODULE=fcitx
}

# Whether IBus has Mozc in use, asking for it when not. (The setter exits non-zero when it
# cannot also set the X keyboard's layout, which Mozc does not change: the engine is read back.)
mozc_in_use() {
    [ "$(timeout 10 ibus engine 2>/dev/null)" = mozc-jp ] && return 0
    timeout 10 ibus engine mozc-jp >/dev/null 2>&1 || true
    [ "$(timeout 10 ibus engine 2>/dev/null)" = mozc-jp ]
}

start_ibus() {
    # IBus reads its settings from dconf, which the session bus starts: in this home too.
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.UpdateActivationEnvironment \
        "dict:string:string:HOME,$HOME,XDG_CONFIG_HOME,$XDG_CONFIG_HOME,XDG_DATA_HOME,$XDG_DATA_HOME,XDG_CACHE_HOME,$XDG_CACHE_HOME,XDG_RUNTIME_DIR,$XDG_RUNTIME_DIR" \
        >/dev/null
    # Mozc starts in its direct mode under IBus unless told otherwise.
    cat >"$XDG_CONFIG_HOME/mozc/ibus_config.textproto" <<'MOZC'
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
MOZC
    # Every window shares the engine.
    gsettings set org.freedesktop.ibus.general preload-engines "['xkb:us::eng', 'mozc-jp']"
    gsettings set org.freedesktop.ibus.general use-global-engine true
    # Where the daemon writes its address and its clients read it (they would look in the home
    # the session bus began with).
    export IBUS_ADDRESS_FILE=$home/ibus-address
    MIRELANTU_SESSION=$home ibus-daemon --panel=disable --emoji-extension=disable >"$log" 2>&1 &
    daemon=$!
    await test -s "$IBUS_ADDRESS_FILE"
    await mozc_in_use
    export QT_IM_MODULE=ibus
}

# How long the framework takes to be ready for the command, in its test's log.
started=$(date +%s%N)
"start_$framework"
echo "$framework with Mozc ready after $((($(date +%s%N) - started) / 1000000)) ms" >&2
"$@" || { status=$?; cat "$log" >&2; exit "$status"; }
