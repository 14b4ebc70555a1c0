#!/usr/bin/env bash
# Private Wine environment for running the Windows test programs.
#
#   . scripts/wine_env.sh [DIR]     # sets up the caller's shell
#   scripts/wine_env.sh [DIR]       # only prepares the prefix
#
# DIR defaults to build/wine-env in the repository. Exports WINEPREFIX
# (DIR/prefix), HOME (DIR/home, with an ALSA config whose default device
# discards sound), WINEARCH, WINEDEBUG, WINEDLLOVERRIDES (and WINESERVER
# under qemu). The first use creates a 32-bit prefix (null graphics driver,
# the services and drivers the tests never use disabled), under a lock so
# that parallel users wait for it. A stamp naming the Wine version and these settings is written
# only after a program has really run in the new prefix; a prefix whose stamp
# does not match (Wine updated, settings changed) is made anew.
# When sourcing from a script, pass DIR explicitly: a sourced file without
# arguments sees the caller's $1.
#
# Where 32-bit programs run only through qemu-user (a qemu-i386 binfmt_misc
# entry), Wine's 32-bit processes get tools/qemu_wine_fix (built here into
# DIR) through qemu's own environment, a guest address space of their own
# (QEMU_RESERVED_VA) and the native 64-bit server; see docs/ARCHITECTURE.md.
#
# GAUGE_WINE_INIT_TIMEOUT (seconds, default 600) bounds each step of creating
# the prefix; GAUGE_WINEDEBUG replaces the default WINEDEBUG=-all.

# Settings of the prefix; a change here remakes existing prefixes.
gauge_wine_settings() {
    cat <<'EOF'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Graphics"="null"

[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Services\Eventlog]
"Start"=dword:00000004

[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Services\MountMgr]
"Start"=dword:00000004

[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Services\NDIS]
"Start"=dword:00000004

[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Services\nsiproxy]
"Start"=dword:00000004

[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Services\PlugPlay]
"Start"=dword:00000004

EOF
}

# Exit 0 when 32-bit programs run through qemu-user on this machine (the
# binfmt_misc entry that scripts/enable_i386.sh or scripts/under_qemu.sh
# registers).
gauge_wine_under_qemu() {
    [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ] && grep -q '^enabled' /proc/sys/fs/binfmt_misc/qemu-i386
}

# What the stamp holds: the Wine build and the prefix settings.
gauge_wine_stamp_text() {
    local version
    version=$(dpkg-query -W -f='${Version}' libwine:i386 2>/dev/null) || version=unknown
    printf 'wine %s\nsettings %s\noverrides %s\n' "$version" \
        "$(gauge_wine_settings | cksum | cut -d' ' -f1)" "$WINEDLLOVERRIDES"
}

# Builds the helper library that qemu preloads into Wine's 32-bit processes.
gauge_wine_build_fix() (
    set -euo pipefail
    local source="$GAUGE_WINE_REPO/tools/qemu_wine_fix/qemu_wine_fix.c"
    local lib="$GAUGE_WINE_DIR/qemu_wine_fix.so"
    [ -f "$lib" ] && [ "$lib" -nt "$source" ] && exit 0
    exec 8>"$GAUGE_WINE_DIR/qemu_wine_fix.lock"
    flock 8
    [ -f "$lib" ] && [ "$lib" -nt "$source" ] && exit 0
    gcc -m32 -O2 -Wall -shared -fPIC -fvisibility=hidden "$source" -o "$lib.$$" -ldl -lpthread
    mv -f "$lib.$$" "$lib"
)

# Runs in a subshell so that a failure cannot take a sourcing shell with it.
gauge_wine_init_prefix() (
    set -euo pipefail
    local stamp="$GAUGE_WINE_DIR/prefix.ready"
    local want
    want=$(gauge_wine_stamp_text)
    [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && exit 0

    exec 9>"$GAUGE_WINE_DIR/prefix.lock"
    flock 9
    # someone else finished it while we waited
    [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && exit 0

    echo "wine_env: creating Wine prefix in $WINEPREFIX" >&2
    local started=$SECONDS
    timeout 120 "$GAUGE_WINESERVER" -k >/dev/null 2>&1 || true
    rm -f "$stamp"
    rm -rf "$WINEPREFIX"
    local limit="${GAUGE_WINE_INIT_TIMEOUT:-600}"
    # No display: nothing may open a window or wait for one.
    local run=(env -u DISPLAY -u WAYLAND_DISPLAY timeout --kill-after=20 "$limit")
    local settings="$GAUGE_WINE_DIR/prefix-settings.reg"
    gauge_wine_settings >"$settings"
    # wineboot's own status is not trusted: it reports a timeout of its boot
    # event when the machine is slow although the set-up goes on and
    # finishes. What counts is that a program runs in the prefix afterwards
    # (reg, writing the settings) and that the server then shuts down cleanly.
    "${run[@]}" wineboot -i >/dev/null 2>&1 || true
    if ! "${run[@]}" wine reg import 'Z:'"${settings//\//\\}" >/dev/null 2>&1 ||
        ! timeout --kill-after=20 "$limit" "$GAUGE_WINESERVER" -w ||
        [ ! -f "$WINEPREFIX/system.reg" ] ||
        [ ! -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ]; then
        echo "wine_env: creating the Wine prefix failed" >&2
        timeout 120 "$GAUGE_WINESERVER" -k >/dev/null 2>&1 || true
        rm -rf "$WINEPREFIX"
        exit 1
    fi
    printf '%s\n' "$want" >"$stamp"
    echo "wine_env: prefix ready in $((SECONDS - started)) s" >&2
)

gauge_wine_env() {
    local dir="${1:-}"
    local here
    here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)" || return 1
    GAUGE_WINE_REPO="$(cd "$here/.." && pwd)" || return 1
    [ -n "$dir" ] || dir="$GAUGE_WINE_REPO/build/wine-env"
    mkdir -p "$dir/home" || return 1
    GAUGE_WINE_DIR="$(cd "$dir" && pwd)" || return 1
    export GAUGE_WINE_DIR GAUGE_WINE_REPO
    export WINEPREFIX="$GAUGE_WINE_DIR/prefix"
    export HOME="$GAUGE_WINE_DIR/home"
    export WINEARCH=win32
    export WINEDEBUG="${GAUGE_WINEDEBUG:--all}"
    # No Mono or Gecko install prompts; no menu entries written into HOME; no
    # HID bus driver (it probes host devices and the tests need none); no
    # debugger, so that a crash ends the process at once.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe,winebus.sys,winehid.sys,winedbg.exe=d"
    # The server the scripts start and stop themselves.
    export GAUGE_WINESERVER=wineserver
    if gauge_wine_under_qemu; then
        # The native 64-bit server: emulated, the server alone would be slower
        # than everything else together.
        export WINESERVER=/usr/lib/wine/wineserver64 GAUGE_WINESERVER=/usr/lib/wine/wineserver64
        if [ ! -x "$WINESERVER" ]; then
            echo "wine_env: 32-bit programs run through qemu here and $WINESERVER is missing (wine64)" >&2
            return 1
        fi
        gauge_wine_build_fix || return 1
        # A guest space below 4 GiB leaves qemu room for Wine's shared user
        # data; the helper goes to qemu's guests only (and leaves their
        # environment again, so native children never see it).
        export QEMU_RESERVED_VA=0xf7000000
        export QEMU_SET_ENV="LD_PRELOAD=$GAUGE_WINE_DIR/qemu_wine_fix.so"
    fi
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
