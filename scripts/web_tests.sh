#!/usr/bin/env bash
# The WebAssembly build's tests (after the wasm and native builds):
# - the bench built for WebAssembly flies every shipped scenario in node, and
#   its trace equals the native bench's, line for line;
# - the live panel page (dist/web) in headless Chromium, served on
#   127.0.0.1 (web/test/page_test.js, driving the browser over its DevTools
#   pipe with node alone: nothing is downloaded).
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "--- the wasm bench in node against the native bench: every shipped scenario's trace"
for scenario in scenarios/*.scn; do
    name=$(basename "$scenario" .scn)
    build/native/host/gauge_bench --scenario "$scenario" --out "$out/native_$name" > /dev/null || true
    # This emscripten's loader needs node's own fetch off.
    node --no-experimental-fetch build/wasm/host/gauge_bench.js --scenario "$scenario" --out "$out/wasm_$name" \
        --modules build/wasm/gauges > /dev/null 2>&1 || true
    # The first line names the module folder, which differs.
    if [ -s "$out/wasm_$name/trace.txt" ] &&
        diff <(tail -n +2 "$out/native_$name/trace.txt") <(tail -n +2 "$out/wasm_$name/trace.txt") > "$out/$name.diff"; then
        echo "ok   $name: $(wc -l < "$out/wasm_$name/trace.txt") trace lines equal"
    else
        echo "FAIL $name: the traces differ"
        head -20 "$out/$name.diff"
        status=1
    fi
done

echo "--- the live panel page in headless Chromium"
node web/test/page_test.js dist/web build/native/host/gauge_bench || status=1
exit $status
