#!/usr/bin/env bash
# The long chaos run: every gauge of every module under AddressSanitizer and
# UndefinedBehaviorSanitizer, hostile simulator values, clicks, removals and
# reloads (tests/modules/chaos_test.cpp).
#
#   scripts/chaos.sh [--seed N] [--refreshes N] [--real]
#
# --seed: the run's seed (default: taken from the clock, and printed);
# --refreshes: panel refreshes per module (default 100000);
# --real: also run the same chaos against the real .gau files of dist/Gauges
#         through the emulator's own loader (no sanitizers there).
# A failure prints the seed, the module and the gauge; rerun with that seed.
set -euo pipefail
cd "$(dirname "$0")/.."

seed=$(date +%s)
refreshes=100000
real=0
while [ $# -gt 0 ]; do
    case "$1" in
        --seed) seed=$2; shift 2 ;;
        --refreshes) refreshes=$2; shift 2 ;;
        --real) real=1; shift ;;
        *) echo "usage: scripts/chaos.sh [--seed N] [--refreshes N] [--real]" >&2; exit 2 ;;
    esac
done

cmake --preset native-asan >/dev/null
cmake --build --preset native-asan -j3 --target native_tests >/dev/null
echo "chaos: seed $seed, $refreshes panel refreshes per module, under the sanitizers"
export GAUGE_CHAOS_SEED=$seed GAUGE_CHAOS_REFRESHES=$refreshes
# Where 32-bit programs run through qemu-user, the sanitizers need a guest
# space of 3 GiB (docs/ARCHITECTURE.md, "AddressSanitizer through qemu-user");
# a machine that runs 32-bit code itself ignores the variable.
export QEMU_RESERVED_VA=0xc0000000
status=0
ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:abort_on_error=1 \
    build/native-asan/tests/native_tests --gtest_filter='ChaosRefresh.*' || status=1
if [ "$real" = 1 ]; then
    cmake --preset native >/dev/null
    cmake --build --preset native -j3 --target gau_tests >/dev/null
    echo "chaos: the same against the real .gau files"
    build/native/tests/gau_tests --gtest_filter='ChaosRefresh.*' || status=1
fi
if [ "$status" != 0 ]; then
    echo "chaos: FAILED with seed $seed; rerun: scripts/chaos.sh --seed $seed --refreshes $refreshes" >&2
fi
exit $status
