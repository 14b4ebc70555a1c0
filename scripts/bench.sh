#!/usr/bin/env bash
# The instruction-exact benchmark (docs/PERFORMANCE.md).
#
#   scripts/bench.sh              measure and rewrite docs/PERFORMANCE.md and docs/perf/refresh.svg
#   scripts/bench.sh --check      measure the module code only and compare with docs/perf/baseline.tsv
#                                 (CI: fails on a regression beyond the margin, a heap allocation in a
#                                 callback, or a full refresh above the target)
#   scripts/bench.sh --baseline   measure and rewrite docs/perf/baseline.tsv as well
#   [--tool qemu|callgrind]       the counting tool (default qemu: qemu-i386 single-stepping, which
#                                 counts the same on every machine; the baseline is its count, so
#                                 --check and --baseline take qemu only; callgrind, where valgrind
#                                 runs 32-bit code, only for a report)
#
# Counts the native build's modules (build/native/gauges) and, when it has
# been built, the real dist/Gauges/jetpanel.gau through the emulator's own
# PE loader. Needs the native preset built (it builds what is missing).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=report
tool=
while [ $# -gt 0 ]; do
    case "$1" in
        --check) mode=check; shift ;;
        --baseline) mode=baseline; shift ;;
        --tool) tool=$2; shift 2 ;;
        *) echo "usage: scripts/bench.sh [--check|--baseline] [--tool callgrind|qemu]" >&2; exit 2 ;;
    esac
done

if [ "${tool:-qemu}" != qemu ] && [ "$mode" != report ]; then
    echo "bench: the baseline is qemu's count: --check and --baseline take --tool qemu only" >&2
    exit 2
fi

cmake --preset native >/dev/null
cmake --build --preset native -j3 >/dev/null
perf=build/native/host/gauge_perf
gauges=build/native/gauges
# Every deliverable the build made (the test fixture aside), main panel first.
modules=("$gauges/jetpanel.so")
for m in "$gauges"/*.so; do
    case "$(basename "$m")" in jetpanel.so|lib*|probe_module.so) ;; *) modules+=("$m") ;; esac
done
gau=dist/Gauges/jetpanel.gau

# One counter on every machine: qemu-user single-stepping runs the same
# guest instructions whether the kernel runs 32-bit code itself or not, and
# does not depend on the processor (valgrind 3.19's x86 callgrind dies on
# some). The baseline holds its counts, so the check and the baseline take
# no other tool.
tool=${tool:-qemu}
case "$tool" in
    qemu)
        qemu=$(command -v qemu-i386 || command -v qemu-i386-static || true)
        if [ -z "$qemu" ]; then
            echo "bench: qemu-i386 is missing (scripts/install_prereqs.sh installs qemu-user)" >&2
            exit 1
        fi
        ;;
    callgrind)
        if ! command -v valgrind >/dev/null ||
            { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$perf" >/dev/null 2>&1 </dev/null; [ $? -ne 2 ]; }; then
            echo "bench: callgrind cannot run this 32-bit program here" >&2
            exit 1
        fi
        ;;
    *) echo "bench: unknown counting tool $tool (qemu or callgrind)" >&2; exit 2 ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The modules are counted from copies without their debug information: the
# code is the same bytes, and valgrind need not read the DWARF of a 30 MB
# module again on each of the hundreds of loads.
mkdir -p "$work/modules"
stripped=()
for m in "${modules[@]}"; do
    cp "$m" "$work/modules/"
    strip --strip-debug "$work/modules/$(basename "$m")"
    stripped+=("$work/modules/$(basename "$m")")
done
modules=("${stripped[@]}")
passes=module,services,all
[ "$mode" = check ] && passes=module

count() {  # count OUT.json MODULE...
    local out=$1
    shift
    if [ "$tool" = callgrind ]; then
        valgrind --tool=callgrind --collect-atstart=no --dump-instr=yes --callgrind-out-file="$work/cg.out" \
            "$perf" --plan "$work/plan.tsv" --passes "$passes" "$@" >"$work/perf.log" 2>&1 ||
            { cat "$work/perf.log" >&2; exit 1; }
        python3 scripts/bench.py callgrind "$work/plan.tsv" "$work/cg.out" --json "$out"
        rm -f "$work"/cg.out*
    else
        rm -f "$work/trace"
        mkfifo "$work/trace"
        # One trace line per executed guest instruction, read as it is written.
        python3 scripts/bench.py qemu-histogram "$work/trace" "$work/plan.tsv" "$work/hist.json" &
        local reader=$!
        "$qemu" -singlestep -d nochain,exec -D "$work/trace" "$perf" --plan "$work/plan.tsv" --passes "$passes" "$@" \
            >"$work/perf.log" 2>&1 || { cat "$work/perf.log" >&2; exit 1; }
        wait "$reader"
        python3 scripts/bench.py qemu "$work/plan.tsv" "$work/hist.json" --json "$out"
    fi
}

echo "bench: counting with $tool"
count "$work/native.json" "${modules[@]}"
gau_args=()
if [ -f "$gau" ] && [ "$mode" != check ]; then
    count "$work/gau.json" "$gau"
    gau_args=(--gau "$work/gau.json")
fi

case "$mode" in
    check)
        python3 scripts/bench.py check "$work/native.json" docs/perf/baseline.tsv
        ;;
    baseline|report)
        mkdir -p build/perf
        cp "$work/native.json" build/perf/results.json
        [ -f "$work/gau.json" ] && cp "$work/gau.json" build/perf/results_gau.json
        sizes=()
        [ -d dist/Gauges ] && sizes=(--sizes dist/Gauges)
        python3 scripts/bench.py report "$work/native.json" "${gau_args[@]}" "${sizes[@]}" \
            --md docs/PERFORMANCE.md --svg docs/perf/refresh.svg
        [ "$mode" = baseline ] && python3 scripts/bench.py baseline "$work/native.json" docs/perf/baseline.tsv
        echo "bench: wrote docs/PERFORMANCE.md"
        ;;
esac
