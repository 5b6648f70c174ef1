#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The page's checks run RUNS times in a row with every core of the machine
# kept busy by as many spinning processes at the checks' own priority:
# a check that reads a state once instead of waiting for it fails here.
# Says how many runs passed, and the failures' outputs.
# Usage: tests/web/busy.sh BUILD RUNS [CTEST ARGUMENTS...]
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="$2"
shift 2
spinners=()
trap 'kill "${spinners[@]}" 2>/dev/null || true' EXIT
for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    spinners+=($!)
done
passed=0
for run in $(seq "$runs"); do
    if (cd "$build" && ctest -L web --output-on-failure -j "$(nproc)" "$@" >"$build/busy-run-$run.log" 2>&1); then
        passed=$((passed + 1))
        rm -f "$build/busy-run-$run.log"
    else
        echo "run $run failed:"
        grep -E '\*\*\*(Failed|Timeout)' "$build/busy-run-$run.log" || true
    fi
done
echo "$passed of $runs runs passed with every core busy"
[ "$passed" -eq "$runs" ]
