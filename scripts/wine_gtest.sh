#!/usr/bin/env bash
# Runs a GoogleTest program of the Windows build under Wine and makes sure
# that a crash or a hang fails with the name of the test it happened in:
#   scripts/wine_gtest.sh PROGRAM.exe [GTEST ARGS...]
# GAUGE_WINE_SUITE_TIMEOUT (seconds, default 1500) bounds the whole run.
set -uo pipefail

if [ "$#" -lt 1 ]; then
    echo "usage: wine_gtest.sh PROGRAM.exe [ARGS...]" >&2
    exit 2
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program=$1
shift
name=$(basename "$program" .exe)
log=$(mktemp)
trap 'rm -f "$log"' EXIT

started=$SECONDS
timeout --kill-after=30 "${GAUGE_WINE_SUITE_TIMEOUT:-1500}" \
    "$here/wine_run.sh" "$program" --gtest_brief=0 "$@" >"$log" 2>&1
status=$?
# Windows line ends.
sed -i 's/\r$//' "$log"

# The test that started last and never finished.
unfinished=$(awk '
    /^\[ RUN      \] / { current = $4 }
    /^\[       OK \] / || /^\[  FAILED  \] / || /^\[  SKIPPED \] / { if ($4 == current) current = "" }
    END { print current }' "$log")
# Failures and the closing lines; a passing test's lines are left out.
grep -v -E '^\[ RUN      \] |^\[       OK \] ' "$log"

if grep -q -E '^\[==========\] [0-9]+ tests? from .* ran\.' "$log" && [ -z "$unfinished" ]; then
    echo "$name: finished in $((SECONDS - started)) s (exit $status)"
    exit "$status"
fi
case $status in
    124|137) what="hung (no end after ${GAUGE_WINE_SUITE_TIMEOUT:-1500} s)" ;;
    *) what="crashed (exit $status)" ;;
esac
echo "$name: $what in ${unfinished:-its start-up, before the first test}" >&2
exit 1
