#!/usr/bin/env bash
# Run every test: installs what is missing, then the native suite (plain and
# under AddressSanitizer/UndefinedBehaviorSanitizer, each with a short chaos
# run of every gauge), then the Windows build with its audit of every .gau and
# the Wine suite against the real modules, and the benchmark's regression
# check (instruction counts against docs/perf/baseline.tsv).
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

scripts/install_prereqs.sh
scripts/enable_i386.sh

for preset in native native-asan win32; do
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
if scripts/wine_usable.sh; then
    ctest --preset win32 -j "$jobs" || status=1
else
    echo "Wine is not usable for 32-bit programs here (see scripts/wine_usable.sh): the Wine suite is skipped;"
    echo "the audit runs, and gau_tests ran the same behaviour tests against the same .gau files."
    ctest --preset win32 -j "$jobs" -E '^wine_tests$' || status=1
fi
echo "=== benchmark: instructions of module code against docs/perf/baseline.tsv"
scripts/bench.sh --check || status=1
exit $status
