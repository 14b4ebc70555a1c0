#!/usr/bin/env bash
# Build every module into dist/Gauges and the rest of the package into dist/
# (Sound/, Panel/panel.cfg, INSTALL.md, preview/ with a contact sheet of each
# module's artwork), then show a few modules working through the host emulator.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

scripts/install_prereqs.sh
scripts/enable_i386.sh

cmake --preset win32
cmake --build --preset win32 -j "$jobs"
cmake --preset native
cmake --build --preset native -j "$jobs"
# The live panel in a web page: the modules built for WebAssembly, the page in dist/web.
cmake --preset wasm
cmake --build --preset wasm -j "$jobs"

echo
echo "Deliverables (the package a panel designer installs, see dist/INSTALL.md):"
ls -l dist/Gauges/*.gau
echo "dist/Sound: $(ls dist/Sound | wc -l) sound files; dist/Panel/panel.cfg: sample panel definition"
echo "dist/preview: one contact sheet per module (every bitmap with its id and size):"
ls dist/preview

bench=build/native/host/gauge_bench
gauges=build/native/gauges
echo
echo "=== switch_panel: a click on the lower half moves the lever"
"$bench" "$gauges/switch_panel.so" --click switch_panel:10,15
echo
echo "=== mfd_one: engine 1 at 87.6 % N2, EGT 1290.4, fuel flow 12345"
"$bench" "$gauges/mfd_one.so" --set 625=87.6 --set 567=1290.4 --set 638=12345 --set 624=45 --set 895=1 --set 563=1
echo
echo "=== jetpanel: the avionics master on, a click on the GPS switch"
"$bench" "$gauges/jetpanel.so" --gauge avionics_switch --gauge gps_switch --set 740=1 --click gps_switch:30,5
echo
echo "=== the real jetpanel.gau: at 12,345 ft with panel power, a click on the autopilot's ALT button"
"$bench" dist/Gauges/jetpanel.gau --gauge autopilot --set 753=1 --set 74=12345 --set 61=250 --set 116=250 \
    --click autopilot:531,115

echo
# Each scenario or flight drawn into dist/preview/<name>/, its link added to
# the named list: preview --scenario|--flight LIST FILE...
preview() {
    local option=$1 file name title
    local -n links=$2
    shift 2
    for file in "$@"; do
        name=$(basename "${file%.*}")
        "$bench" "$option" "$file" --out "dist/preview/$name"
        title=$name
        if [ "$option" = --scenario ]; then title=$(sed -n 's/^title //p' "$file"); fi
        links+=("<li><a style=\"color:#9cf\" href=\"$name/index.html\">$title</a></li>")
    done
}
scenario_links=()
flight_links=()
echo "=== the panel bench: the shipped scenarios drawn into dist/preview/ (open index.html)"
preview --scenario scenario_links scenarios/*.scn
echo
echo "=== flight replays: the flights of flights/ on the main panel, every instrument read back against them"
preview --flight flight_links flights/*.csv
{
    echo '<!DOCTYPE html><html><head><meta charset="utf-8"><title>Panel bench</title></head>'
    echo '<body style="background:#111;color:#ddd;font:15px sans-serif"><h2>Panel bench scenarios</h2><ul>'
    printf '%s\n' "${scenario_links[@]}"
    echo '</ul><h2>Flight replays</h2><ul>'
    printf '%s\n' "${flight_links[@]}"
    echo '</ul></body></html>'
} > dist/preview/index.html
echo "dist/preview/index.html"

echo
echo "=== the live panel page: dist/web (serve it, then open http://127.0.0.1:8000/):"
echo "    python3 -m http.server --bind 127.0.0.1 --directory dist/web 8000"
ls dist/web
