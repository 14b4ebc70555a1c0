#!/usr/bin/env bash
# Endurance of every module as a host session lives (tests/modules/soak_test.cpp):
# load / install every gauge / refresh / click / remove / unload cycles and a
# long panel session with the inputs of a flight, natively under
# AddressSanitizer and UndefinedBehaviorSanitizer and against the real .gau
# files under Wine (real DirectSound in the sound-effect modules, every
# stand-in of the second-ADF library). Process memory, heap, handles, GDI and
# USER objects, threads, loaded libraries, sound buffers and sound handles,
# LocalAlloc blocks and the allocations the emulator counted are taken after
# a warm-up and at the end; any growth beyond a small constant fails.
#
#   scripts/soak.sh [--long] [--cycles N] [--refreshes N] [--targets LIST] [--report FILE]
#
# Short by default (a few cycles and a minute of panel refreshes, as in CI);
# --long: 2000 cycles per module (per second-ADF library for the main panel)
# and 64,800 panel refreshes per module (one simulated hour at 18 a second),
# report in docs/ENDURANCE.md. --targets: any of native-asan, native, gau
# (the real .gau through the emulator's own loader), wine; default
# native-asan,wine. The targets run side by side, one process each for the
# cycles and the session (four with the default targets); --long shares the
# modules out further (the main panel's cycles one process per second-ADF
# library, the small modules in groups), as the machine's cores allow.
set -euo pipefail
cd "$(dirname "$0")/.."

cycles=12
refreshes=1080
targets=native-asan,wine
report=build/soak/ENDURANCE.md
mode=short
spread=0
while [ $# -gt 0 ]; do
    case "$1" in
        --long) cycles=2000; refreshes=64800; report=docs/ENDURANCE.md; mode=long; spread=1; shift ;;
        --cycles) cycles=$2; shift 2 ;;
        --refreshes) refreshes=$2; shift 2 ;;
        --targets) targets=$2; shift 2 ;;
        --report) report=$2; shift 2 ;;
        *) echo "usage: scripts/soak.sh [--long] [--cycles N] [--refreshes N] [--targets LIST] [--report FILE]" >&2; exit 2 ;;
    esac
done

out=build/soak
mkdir -p "$out"
rm -f "$out"/*.tsv "$out"/*.log
has() { case ",$targets," in *",$1,"*) return 0 ;; *) return 1 ;; esac; }

for t in native native-asan; do
    if has "$t"; then
        cmake --preset "$t" >/dev/null
        cmake --build --preset "$t" -j4 --target native_tests >/dev/null
    fi
done
if has gau || has wine; then
    cmake --preset win32 >/dev/null
    cmake --build --preset win32 -j4 >/dev/null
fi
if has gau; then
    cmake --preset native >/dev/null
    cmake --build --preset native -j4 --target gau_tests >/dev/null
fi

export GAUGE_SOAK_CYCLES=$cycles GAUGE_SOAK_REFRESHES=$refreshes
# As the test presets have it (the leak checker cannot stop threads under qemu-user).
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:abort_on_error=1
# Where 32-bit programs run through qemu-user: a guest address space of 3 GiB,
# as a 32-bit kernel gives. qemu places each new mapping above the last one
# until its space ends; in 4 GiB a module loaded again and again ends up
# above 3 GiB, which AddressSanitizer's shadow does not cover. In 3 GiB qemu
# comes round and reuses what was unmapped, as a kernel does.
export QEMU_RESERVED_VA=0xc0000000
echo "soak ($mode): $cycles cycles per module and library, $refreshes panel refreshes per module; targets $targets"
started=$(date -u +%s)
pids=()
names=()
# The shares of one run: "modules|second-ADF libraries" each (empty: all).
# Spread, the main panel's cycles go one library a process and the small
# modules (as the module declarations name them) in groups.
cycle_shares=("|")
session_shares=("|")
if [ "$spread" = 1 ]; then
    small=$(grep -ho '^gauge_module([a-z0-9_]*' jetpanel/CMakeLists.txt modules/*/CMakeLists.txt | sed 's/^gauge_module(//' | grep -vx jetpanel)
    group() {  # every n-th small module from the k-th, comma-separated
        echo "$small" | awk -v n="$1" -v k="$2" '(NR - 1) % n == k' | paste -sd,
    }
    cycle_shares=("jetpanel|every" "jetpanel|some" "jetpanel|none" "$(group 3 0)|" "$(group 3 1)|" "$(group 3 2)|")
    session_shares=("jetpanel|" "$(group 2 0)|" "$(group 2 1)|")
fi
run() {  # name, share, program and arguments; rows go to $out/<name>.tsv, output to $out/<name>.log
    local name=$1 share=$2
    shift 2
    GAUGE_SOAK_MODULES="${share%%|*}" GAUGE_SOAK_ADF2="${share#*|}" GAUGE_SOAK_REPORT="$PWD/$out/$name.tsv" \
        "$@" >"$out/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
}
share_name() {  # name, index, count: the name alone when the run is not shared out
    if [ "$3" -gt 1 ]; then echo "$1-$(($2 + 1))"; else echo "$1"; fi
}
for t in native native-asan; do
    if has "$t"; then
        for i in "${!cycle_shares[@]}"; do
            run "$(share_name "$t-cycles" "$i" "${#cycle_shares[@]}")" "${cycle_shares[$i]}" \
                build/$t/tests/native_tests --gtest_filter='Soak.LoadInstall*'
        done
        for i in "${!session_shares[@]}"; do
            run "$(share_name "$t-session" "$i" "${#session_shares[@]}")" "${session_shares[$i]}" \
                build/$t/tests/native_tests --gtest_filter='Soak.LongPanel*'
        done
    fi
done
if has gau; then
    run gau "|" build/native/tests/gau_tests --gtest_filter='Soak.*'
fi
if has wine; then
    # Wine through its test runner, which names the test a crash or a hang happened in.
    wine_run() {  # name, share, gtest filter
        local name=$1 share=$2
        WINEDEBUG=-all GAUGE_WINE_SUITE_TIMEOUT=$((7 * 24 * 3600)) GAUGE_SOAK_REPORT="Z:$PWD/$out/$name.tsv" \
            GAUGE_SOAK_MODULES="${share%%|*}" GAUGE_SOAK_ADF2="${share#*|}" \
            scripts/wine_gtest.sh build/win32/tests/wine_tests.exe --gtest_filter="$3" >"$out/$name.log" 2>&1 &
        pids+=($!)
        names+=("$name")
    }
    for i in "${!cycle_shares[@]}"; do
        wine_run "$(share_name wine-cycles "$i" "${#cycle_shares[@]}")" "${cycle_shares[$i]}" 'Soak.LoadInstall*'
    done
    for i in "${!session_shares[@]}"; do
        wine_run "$(share_name wine-session "$i" "${#session_shares[@]}")" "${session_shares[$i]}" 'Soak.LongPanel*'
    done
fi

status=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        echo "soak: ${names[$i]} passed"
    else
        status=1
        echo "soak: ${names[$i]} FAILED; its output (the end of $out/${names[$i]}.log):" >&2
        tail -40 "$out/${names[$i]}.log" >&2
    fi
done
elapsed=$(( $(date -u +%s) - started ))
grep -h '^soak:' "$out"/*.log | sed 's/\r$//' || true

mkdir -p "$(dirname "$report")"
python3 scripts/soak_report.py --mode "$mode" --cycles "$cycles" --refreshes "$refreshes" --seconds "$elapsed" \
    --status "$status" --out "$report" "$out"/*.tsv
echo "soak: report in $report"
exit $status
