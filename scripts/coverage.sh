#!/usr/bin/env bash
# Branch coverage of module code (frame/, sound/, jetpanel/, modules/) from
# the whole native suite, chaos run included: gcovr's HTML report into
# build/native-coverage/html/ (generated, never committed) and a summary per
# module and file into docs/COVERAGE.md (the explanations of the branches left
# uncovered are kept in docs/coverage/uncovered_notes.md and appended to it).
#
#   scripts/coverage.sh
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset native-coverage >/dev/null
cmake --build --preset native-coverage -j3 >/dev/null
build=build/native-coverage
find "$build" -name '*.gcda' -delete
# One run of the whole test program (each test in its own process would only be slower).
"$build/tests/native_tests" --gtest_brief=1 >"$build/coverage_tests.log" 2>&1 ||
    { tail -30 "$build/coverage_tests.log"; echo "coverage: the suite failed" >&2; exit 1; }

html=$build/html
rm -rf "$html"
mkdir -p "$html"
filters=(--filter 'frame/' --filter 'sound/sound\.' --filter 'jetpanel/' --filter 'modules/')
gcovr --root . --object-directory "$build" --gcov-executable gcov-12 "${filters[@]}" \
    --exclude-unreachable-branches --exclude-throw-branches \
    --html-details "$html/index.html" --html-title "Module code: branch coverage" \
    --json-summary "$build/coverage_summary.json" --json "$build/coverage.json" \
    --print-summary | tee "$build/coverage_print.txt"
python3 scripts/coverage_summary.py "$build/coverage_summary.json" "$build/coverage.json" docs/COVERAGE.md
echo "coverage: wrote $html/index.html and docs/COVERAGE.md"
