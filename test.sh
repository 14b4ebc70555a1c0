#!/usr/bin/env bash
# Run every test: installs what is missing, then the native suite (plain and
# under AddressSanitizer/UndefinedBehaviorSanitizer, each with a short chaos
# run of every gauge), then the Windows build with its audit of every .gau and
# the Wine suite against the real modules, the WebAssembly build (the bench in
# node, the live panel page in headless Chromium), and the benchmark's regression
# check (instruction counts against docs/perf/baseline.tsv).
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

scripts/install_prereqs.sh
scripts/enable_i386.sh

for preset in native native-asan win32 wasm; do
    echo "=== build: $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
done

status=0
for preset in native native-asan; do
    echo "=== tests: $preset"
    ctest --preset "$preset" -j "$jobs" || status=1
done

echo "=== tests: win32 (audit of every .gau, Wine suite)"
# The Wine suite runs on every machine, natively or through qemu-user
# (scripts/wine_env.sh). GAUGE_SKIP_WINE=1 leaves it out on request.
if [ "${GAUGE_SKIP_WINE:-0}" = 1 ]; then
    echo "Wine suite skipped on request (GAUGE_SKIP_WINE=1): the audit runs, and gau_tests ran the"
    echo "same behaviour tests against the same .gau files through the project's own loader."
    ctest --preset win32 -j "$jobs" -E '^wine_tests$' || status=1
elif scripts/wine_usable.sh; then
    ctest --preset win32 -j "$jobs" || status=1
else
    echo "Wine cannot run the Windows test programs here (see the message above): the Wine suite FAILS."
    ctest --preset win32 -j "$jobs" -E '^wine_tests$' || true
    status=1
fi
echo "=== flight replays: every instrument read back against each shipped flight (native and the real .gau)"
# The recorded 2 h flight is replayed at 10 flight seconds a second here;
# GAUGE_FULL_FLIGHTS=1 replays it in real time as well.
for flight in flights/*.csv; do
    speed=1
    case "$flight" in *recorded_flight.csv) [ "${GAUGE_FULL_FLIGHTS:-0}" = 1 ] || speed=10 ;; esac
    for how in "" --gau; do
        echo "--- $flight ${how:-native} (speed $speed)"
        build/native/host/gauge_bench --flight "$flight" --speed "$speed" --no-frames $how \
            --out "build/native/flights/$(basename "$flight" .csv)${how}" | tail -n 25 || status=1
    done
done
echo "=== tests: wasm (the bench in node against the native traces, the page in headless Chromium)"
scripts/web_tests.sh || status=1
echo "=== benchmark: instructions of module code against docs/perf/baseline.tsv"
scripts/bench.sh --check || status=1
exit $status
