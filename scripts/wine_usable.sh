#!/usr/bin/env bash
# Exit 0 when Wine can run the 32-bit Windows test programs here: the private
# prefix is prepared (once) and a trivial program must run in it. This also
# holds where 32-bit programs run only through qemu-user: there Wine runs
# with the mends of scripts/wine_env.sh, and this first program leaves a warm
# session behind for the suite that follows.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

command -v wine >/dev/null || { echo "wine_usable: wine is not installed" >&2; exit 1; }
# shellcheck source=wine_env.sh
if ! . "$here/wine_env.sh" "${GAUGE_WINE_ENV:-$here/../build/wine-env}"; then
    echo "wine_usable: the private Wine environment could not be prepared" >&2
    exit 1
fi
started=$SECONDS
if ! timeout --kill-after=10 600 "$here/wine_run.sh" cmd /c exit 0 >/dev/null 2>&1; then
    echo "wine_usable: a trivial program did not run under Wine" >&2
    exit 1
fi
if gauge_wine_under_qemu; then
    echo "wine_usable: Wine runs through qemu-user here (session started in $((SECONDS - started)) s)" >&2
fi
