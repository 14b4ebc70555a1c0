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
root=$(pwd)
scenario=${1:-scenarios/takeoff_climb.scn}
refresh=${2:-300}
bench=build/native/host/gauge_bench
[ -x "$bench" ] || { echo "build the native preset first ($bench)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The moment drawn: the scenario's lines, the one refresh captured, half size.
cat >"$work/picture.scn" <<SCN
include $root/$scenario
capture $refresh
scale 50
SCN
"$bench" --scenario "$work/picture.scn" --out "$work/frames" >/dev/null
frame=$(awk -v r="$refresh" '$1 == "frame" && $4 == r { print $2; exit }' "$work/frames/trace.txt")
[ -n "$frame" ] || { echo "refresh $refresh was not drawn" >&2; exit 1; }
cp "$work/frames/$(printf 'frame_%04d.png' "$frame")" docs/main_panel.png
echo "docs/main_panel.png: $scenario, refresh $refresh"
