#!/usr/bin/env bash
# Exit 0 when Wine can run the 32-bit Windows test programs here.
#
# Where 32-bit programs only run through the qemu-i386 binfmt entry, Wine
# runs too, but emulated end to end: creating its prefix took about 21
# minutes here and each later Wine session 3 to 7 minutes, too long for a
# routine test run. There Wine counts as unusable
# unless GAUGE_WINE_UNDER_QEMU=1 asks for it anyway. Otherwise the private
# prefix is prepared (once) and a trivial program must run.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [ "${GAUGE_WINE_UNDER_QEMU:-0}" != 1 ] && [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ] &&
    grep -q '^enabled' /proc/sys/fs/binfmt_misc/qemu-i386; then
    echo "wine_usable: 32-bit programs run through qemu-user on this kernel" >&2
    exit 1
fi
command -v wine >/dev/null || { echo "wine_usable: wine is not installed" >&2; exit 1; }
# shellcheck source=wine_env.sh
if ! . "$here/wine_env.sh" "${GAUGE_WINE_ENV:-$here/../build/wine-env}"; then
    exit 1
fi
timeout --kill-after=10 600 env -u DISPLAY -u WAYLAND_DISPLAY wine cmd /c exit 0 >/dev/null 2>&1
