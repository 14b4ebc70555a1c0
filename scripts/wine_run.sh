#!/usr/bin/env bash
# Runs a Windows program under the project's private Wine environment:
#   scripts/wine_run.sh PROGRAM.exe ARGS...
# Used as the test emulator for the Windows build: stdout, stderr and the
# exit code are the program's own. GAUGE_WINE_ENV overrides the environment
# directory (default: build/wine-env in the repository).
#
# Under qemu a Wine session (server, services) takes seconds to start, so the
# server is started here to outlive the program by GAUGE_WINE_LINGER seconds
# (default 120): consecutive runs share one warm session.
set -euo pipefail

if [ "$#" -lt 1 ]; then
    echo "usage: wine_run.sh PROGRAM.exe [ARGS...]" >&2
    exit 2
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=wine_env.sh
. "$here/wine_env.sh" "${GAUGE_WINE_ENV:-$here/../build/wine-env}"
if gauge_wine_under_qemu; then
    # Exits at once when a server already runs for this prefix.
    "$GAUGE_WINESERVER" -p"${GAUGE_WINE_LINGER:-120}" >/dev/null 2>&1 || true
fi
exec env -u DISPLAY -u WAYLAND_DISPLAY wine "$@"
