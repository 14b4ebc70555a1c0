#!/bin/sh
# Draws docs/main_panel.png, the README's picture of the main panel: the
# panel bench flies a scenario on the main layout (scenarios/main_panel.layout,
# the sample panel definition's windows) and the frame of one refresh is
# kept, drawn at half size.
#
#   scripts/readme_picture.sh [SCENARIO [REFRESH]]   # default: the climb, refresh 300
#
# Needs the native build (build/native/host/gauge_bench).
set -eu
cd "$(dirname "$0")/.."
scenario=${1:-scenarios/takeoff_climb.scn}
refresh=${2:-300}
bench=build/native/host/gauge_bench
[ -x "$bench" ] || { echo "build the native preset first ($bench)" >&2; exit 1; }
work=$(mktemp -d)
# The moment drawn: the scenario as it stands (beside it, so that its own
# includes resolve), the one refresh captured as well, at half size.
picture="$(dirname "$scenario")/.readme_picture.$$.scn"
trap 'rm -rf "$work" "$picture"' EXIT
{ cat "$scenario"; printf '\ncapture %s\nscale 50\n' "$refresh"; } >"$picture"
"$bench" --scenario "$picture" --out "$work/frames" >/dev/null
frame=$(awk -v r="$refresh" '$1 == "frame" && $4 == r { print $2; exit }' "$work/frames/trace.txt")
[ -n "$frame" ] || { echo "refresh $refresh was not drawn" >&2; exit 1; }
cp "$work/frames/$(printf 'frame_%04d.png' "$frame")" docs/main_panel.png
echo "docs/main_panel.png: $scenario, refresh $refresh"
