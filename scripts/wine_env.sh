#!/usr/bin/env bash
# Private Wine environment for running the Windows test programs.
#
#   . scripts/wine_env.sh [DIR]     # sets up the caller's shell
#   scripts/wine_env.sh [DIR]       # only prepares the prefix
#
# DIR defaults to build/wine-env in the repository. Exports WINEPREFIX
# (DIR/prefix), HOME (DIR/home, with an ALSA config whose default device
# discards sound), WINEDEBUG and WINEDLLOVERRIDES. The first use creates a
# 32-bit prefix with the null graphics driver, under a lock so that parallel
# users wait for it; a stamp file marks it done and later uses skip the work.
# When sourcing from a script, pass DIR explicitly: a sourced file without
# arguments sees the caller's $1.
#
# GAUGE_WINE_INIT_TIMEOUT (seconds, default 600) bounds each step of creating
# the prefix; GAUGE_WINEDEBUG replaces the default WINEDEBUG=-all.

# Runs in a subshell so that a failure cannot take a sourcing shell with it.
gauge_wine_init_prefix() (
    set -euo pipefail
    local stamp="$GAUGE_WINE_DIR/prefix.ready"
    [ -f "$stamp" ] && exit 0

    exec 9>"$GAUGE_WINE_DIR/prefix.lock"
    flock 9
    [ -f "$stamp" ] && exit 0  # someone else finished it while we waited

    echo "wine_env: creating Wine prefix in $WINEPREFIX" >&2
    rm -rf "$WINEPREFIX"
    local limit="${GAUGE_WINE_INIT_TIMEOUT:-600}"
    # No display: nothing may open a window or wait for one.
    local run=(env -u DISPLAY -u WAYLAND_DISPLAY timeout --kill-after=20 "$limit")
    # wineboot's own status is not trusted: it reports a timeout of its boot
    # event when the machine is slow although the set-up goes on and
    # finishes. What counts is that a program runs in the prefix afterwards
    # (reg) and that the server then shuts down cleanly.
    "${run[@]}" wineboot -i >/dev/null 2>&1 || true
    if ! "${run[@]}" wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 ||
        ! timeout --kill-after=20 "$limit" wineserver -w ||
        [ ! -f "$WINEPREFIX/system.reg" ] ||
        [ ! -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ]; then
        echo "wine_env: creating the Wine prefix failed" >&2
        timeout 120 wineserver -k >/dev/null 2>&1 || true
        rm -rf "$WINEPREFIX"
        exit 1
    fi
    touch "$stamp"
)

gauge_wine_env() {
    local dir="${1:-}"
    if [ -z "$dir" ]; then
        local here
        here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
        dir="$here/../build/wine-env"
    fi
    mkdir -p "$dir/home" || return 1
    GAUGE_WINE_DIR="$(cd "$dir" && pwd)" || return 1
    export GAUGE_WINE_DIR
    export WINEPREFIX="$GAUGE_WINE_DIR/prefix"
    export HOME="$GAUGE_WINE_DIR/home"
    export WINEARCH=win32
    export WINEDEBUG="${GAUGE_WINEDEBUG:--all}"
    # No Mono or Gecko install prompts; no menu entries written into HOME; no
    # HID bus driver (it probes host devices and the tests need none).
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe,winebus.sys,winehid.sys=d"
    # Sound goes nowhere: tests must not need (or make noise on) a sound card.
    if [ ! -f "$HOME/.asoundrc" ]; then
        printf 'pcm.!default {\n    type null\n}\n' >"$HOME/.asoundrc.$$" &&
            mv -f "$HOME/.asoundrc.$$" "$HOME/.asoundrc" || return 1
    fi
    gauge_wine_init_prefix
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    gauge_wine_env "${1:-}"
else
    gauge_wine_env "${1:-}"
fi
