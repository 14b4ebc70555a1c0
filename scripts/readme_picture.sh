#!/bin/sh
# Draws docs/main_panel.png, the README's picture of the main panel: the
# panel bench replays a flight on the main layout (scenarios/flight_panel.inc:
# the sample panel definition's windows and the auto-land annunciator) and
# the frame of one refresh is kept, drawn at half size.
#
#   scripts/readme_picture.sh [FLIGHT.csv|SCENARIO.scn [REFRESH]]
#
# Default: the ILS approach, 150 s into the file (refresh 2,700), established
# on the localizer and glideslope with the gear down, flaps 30 and the
# auto-land armed. A scenario file is drawn the same way.
# Needs the native build (build/native/host/gauge_bench).
set -eu
cd "$(dirname "$0")/.."
source=${1:-flights/approach_landing.csv}
refresh=${2:-2700}
bench=build/native/host/gauge_bench
[ -x "$bench" ] || { echo "build the native preset first ($bench)" >&2; exit 1; }
work=$(mktemp -d)
# The moment drawn, written beside the scenarios so that their includes
# resolve: the flight (or the scenario as it stands), stopped at the refresh
# drawn, captured at half size.
picture="scenarios/.readme_picture.$$.scn"
trap 'rm -rf "$work" "$picture"' EXIT
case "$source" in
    *.csv)
        printf 'title README picture\ninclude flight_panel.inc\nflight %s\n' "../$source" >"$picture" ;;
    *)
        cat "$source" >"$picture" ;;
esac
printf '\nrefreshes %s\ncapture %s\nscale 50\n' "$refresh" "$refresh" >>"$picture"
"$bench" --scenario "$picture" --out "$work/frames" >/dev/null
frame=$(awk -v r="$refresh" '$1 == "frame" && $4 == r { print $2; exit }' "$work/frames/trace.txt")
[ -n "$frame" ] || { echo "refresh $refresh was not drawn" >&2; exit 1; }
cp "$work/frames/$(printf 'frame_%04d.png' "$frame")" docs/main_panel.png
echo "docs/main_panel.png: $source, refresh $refresh"
