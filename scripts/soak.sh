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
#   scripts/soak.sh [--long] [--cycles N] [--refreshes N] [--targets LIST]
#                   [--runs cycles,session] [--modules LIST] [--add] [--report FILE]
#
# Short by default (a few cycles and a minute of panel refreshes, as in CI);
# --long: 2000 cycles per module (per second-ADF library for the main panel)
# and 64,800 panel refreshes per module (one simulated hour at 18 a second),
# report in docs/ENDURANCE.md. --targets: any of native-asan, native, gau
# (the real .gau through the emulator's own loader), wine; default
# native-asan,wine, and native too with --long (the plain build is where the
# address space is judged natively: under AddressSanitizer it is the
# sanitizer's, see below). The targets run side by side, one process each for
# the cycles and the session; --long shares the modules out further, as the
# machine's cores allow: the cycles under the sanitizers one process per
# module (per second-ADF library for the main panel), since AddressSanitizer
# keeps what a process frees in its quarantine and its allocator's regions for
# the life of the process, so thousands of loads of many modules in one 32-bit
# process run out of address space while the heap in use stays the same; the
# other runs in groups. --runs and --modules take part of a run, and --add
# keeps the rows of earlier runs in build/soak, so that the report covers them
# with this one (a part run again replaces its own rows).
set -euo pipefail
cd "$(dirname "$0")/.."
args="$*"

cycles=12
refreshes=1080
targets=native-asan,wine
report=build/soak/ENDURANCE.md
mode=short
spread=0
runs=cycles,session
only=
add=0
targets_given=0
while [ $# -gt 0 ]; do
    case "$1" in
        --long) cycles=2000; refreshes=64800; report=docs/ENDURANCE.md; mode=long; spread=1; shift ;;
        --cycles) cycles=$2; shift 2 ;;
        --refreshes) refreshes=$2; shift 2 ;;
        --targets) targets=$2; targets_given=1; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --modules) only=$2; shift 2 ;;
        --add) add=1; shift ;;
        --report) report=$2; shift 2 ;;
        *) echo "usage: scripts/soak.sh [--long] [--cycles N] [--refreshes N] [--targets LIST] [--runs cycles,session] [--modules LIST] [--add] [--report FILE]" >&2; exit 2 ;;
    esac
done
if [ "$mode" = long ] && [ "$targets_given" = 0 ]; then targets=native,native-asan,wine; fi

out=build/soak
mkdir -p "$out"
[ "$add" = 1 ] || rm -f "$out"/*.tsv "$out"/*.log
has() { case ",$targets," in *",$1,"*) return 0 ;; *) return 1 ;; esac; }
runs_has() { case ",$runs," in *",$1,"*) return 0 ;; *) return 1 ;; esac; }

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
# The shares of one run: "modules|second-ADF libraries" each (empty: all),
# named by what they hold. Spread, the main panel's cycles go one library a
# process, the small modules (as the module declarations name them) in
# groups, or one a process under the sanitizers (see above).
modules=$(grep -ho '^gauge_module([a-z0-9_]*' jetpanel/CMakeLists.txt modules/*/CMakeLists.txt | sed 's/^gauge_module(//')
if [ -n "$only" ]; then
    modules=$(echo "$modules" | grep -Fx -f <(echo "$only" | tr ',' '\n'))
fi
small=$(echo "$modules" | grep -vx jetpanel || true)
all=$(echo "$modules" | paste -sd,)
group() {  # every n-th small module from the k-th, comma-separated
    echo "$small" | awk -v n="$1" -v k="$2" '(NR - 1) % n == k' | paste -sd,
}
shares() {  # target, run: "name|modules|libraries" lines
    local target=$1 run=$2
    if [ "$spread" = 0 ]; then echo "all|$all|"; return; fi
    if echo "$modules" | grep -qx jetpanel; then
        if [ "$run" = cycles ]; then
            for lib in every some none; do echo "jetpanel-$lib|jetpanel|$lib"; done
        else
            echo "jetpanel|jetpanel|"
        fi
    fi
    [ -n "$small" ] || return 0
    if [ "$run" = cycles ] && [ "$target" = native-asan ]; then
        for m in $small; do echo "$m|$m|"; done
    elif [ "$run" = cycles ]; then
        for k in 0 1 2; do [ -z "$(group 3 $k)" ] || echo "small-$((k + 1))|$(group 3 $k)|"; done
    else
        for k in 0 1; do [ -z "$(group 2 $k)" ] || echo "small-$((k + 1))|$(group 2 $k)|"; done
    fi
}
filter_of() { if [ "$1" = cycles ]; then echo 'Soak.LoadInstall*'; else echo 'Soak.LongPanel*'; fi; }
run() {  # name, modules, libraries, program and arguments; rows go to $out/<name>.tsv, output to $out/<name>.log
    local name=$1 mods=$2 libs=$3
    shift 3
    rm -f "$out/$name.tsv" "$out/$name.log"
    GAUGE_SOAK_MODULES="$mods" GAUGE_SOAK_ADF2="$libs" GAUGE_SOAK_REPORT="$PWD/$out/$name.tsv" \
        "$@" >"$out/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
}
for t in native native-asan; do
    has "$t" || continue
    for part in cycles session; do
        runs_has "$part" || continue
        while IFS='|' read -r share mods libs; do
            run "$t-$part-$share" "$mods" "$libs" build/$t/tests/native_tests --gtest_filter="$(filter_of $part)"
        done < <(shares "$t" "$part")
    done
done
if has gau; then
    run gau "$all" "" build/native/tests/gau_tests --gtest_filter='Soak.*'
fi
if has wine; then
    # Wine through its test runner, which names the test a crash or a hang happened in.
    for part in cycles session; do
        runs_has "$part" || continue
        while IFS='|' read -r share mods libs; do
            name=wine-$part-$share
            rm -f "$out/$name.tsv" "$out/$name.log"
            WINEDEBUG=-all GAUGE_WINE_SUITE_TIMEOUT=$((7 * 24 * 3600)) GAUGE_SOAK_REPORT="Z:$PWD/$out/$name.tsv" \
                GAUGE_SOAK_MODULES="$mods" GAUGE_SOAK_ADF2="$libs" \
                scripts/wine_gtest.sh build/win32/tests/wine_tests.exe --gtest_filter="$(filter_of $part)" >"$out/$name.log" 2>&1 &
            pids+=($!)
            names+=("$name")
        done < <(shares wine "$part")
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
note=
if [ "$add" = 1 ]; then
    note="This report joins runs: the rows that earlier runs left in build/soak and those of \`scripts/soak.sh $args\` (the wall time is the last run's)."
fi
python3 scripts/soak_report.py --note "$note" --mode "$mode" --cycles "$cycles" --refreshes "$refreshes" --seconds "$elapsed" \
    --status "$status" --out "$report" "$out"/*.tsv
echo "soak: report in $report"
exit $status
