#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Windows stage, in a throw-away Debian 13 system as the build:
#   1. the program, its zip and its installer (scripts/build-windows.sh);
#   2. every Windows check, run by CTest in build-windows/build under Wine:
#      the Qt Test suites (label suites), the version record and manifest
#      (resources), the third-party notices (notices), the smoke test with
#      its pictures (smoke), the desktop switch (desktop_switch) and each
#      installer row (installer), so that `ctest -L installer` there runs
#      the rows alone;
#   3. meanwhile, the zip and the installer made again as another builder
#      and compared byte for byte (scripts/rebuild-and-compare.sh), which
#      waits out its minute while the checks run.
# Given CTest arguments, it builds and runs only the checks they choose,
# without the second build: check.sh -L installer runs the installer's
# rows alone. DORVASK_RESULTS, if set, is where CTest's results go (JUnit).
# DORVASK_WINDOWS_START, if set, names a file that the checks wait for
# (at most an hour): test.sh starts this stage with the run, so that both
# builds go on beside its Linux stages, at a lower priority, and creates
# the file once those no longer need the cores; checks under Wine that
# shared them ran out of time.
# Usage: check.sh [CTEST ARGUMENT]...
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
. "$root/scripts/deps.sh"
if ! dorvask_in_throwaway || [ "$(. /etc/os-release && echo "$VERSION_CODENAME")" != trixie ]; then
    binds=()
    [ -z "${DORVASK_RESULTS:-}" ] || binds+=(--bind "$DORVASK_RESULTS")
    [ -z "${DORVASK_WINDOWS_START:-}" ] || binds+=(--bind-ro "$(dirname "$DORVASK_WINDOWS_START")")
    dorvask_windows_system "$root" "${binds[@]}" --env DORVASK_RESULTS --env DORVASK_WINDOWS_START \
        -- bash "$root/scripts/windows/check.sh" "$@"
    exit
fi
dorvask_install "${DORVASK_WINDOWS_PACKAGES[@]}" "${DORVASK_WINDOWS_TEST_PACKAGES[@]}"
# Our users' locale, which Wine takes from the environment.
locale -a | grep -ix 'ru_RU.utf8' >/dev/null || localedef -i ru_RU -f UTF-8 ru_RU.UTF-8

start="${DORVASK_WINDOWS_START:-}"
priority=0
[ -z "$start" ] || priority=10
nice -n "$priority" bash "$root/scripts/build-windows.sh"
out="$root/build-windows"
# The Wine prefixes, 0.8 GB each and one for every check at work and each
# locale of the suites, live in memory (at most 6 GB):
# written to the disk, they made the machine's other writers (the Linux
# stages beside) wait for the disk by the minute. The mount is this
# system's own and goes with it.
mkdir -p "$out/build/tests/wine"
mount -t tmpfs -o mode=755,size=6G dorvask-wine "$out/build/tests/wine"
if [ $# -gt 0 ]; then
    cd "$out/build"
    exec ctest --output-on-failure "$@"
fi
# It need only end when the checks do: it leaves the cores to them first.
nice -n 10 bash "$root/scripts/rebuild-and-compare.sh" windows "$out" >"$out/second-build.log" 2>&1 &
second=$!
if [ -n "$start" ] && [ ! -e "$start" ]; then
    echo "the Windows checks wait for the Linux stages beside them to leave the cores"
    t0=$SECONDS
    until [ -e "$start" ]; do
        [ $((SECONDS - t0)) -lt 3600 ] || { echo "no start after an hour: $start never came"; exit 1; }
        sleep 1
    done
    echo "they start after $((SECONDS - t0)) s"
fi
status=0
junit=()
# (With every check's whole output, for the closing count.)
[ -z "${DORVASK_RESULTS:-}" ] \
    || junit=(--output-junit "$DORVASK_RESULTS/windows.xml" --test-output-size-passed 1048576 --test-output-size-failed 1048576)
# Each check copies a Wine prefix of some 700 MB into the 6 GB above, so
# no more than four run at once, whatever the cores (with fifteen, the
# prefixes filled it).
jobs="$(nproc)"
[ "$jobs" -le 4 ] || jobs=4
(cd "$out/build" && ctest --output-on-failure -j "$jobs" "${junit[@]}") || status=$?
echo
echo "=== Windows: the zip and the installer made again, as another builder"
wait "$second" || status=1
cat "$out/second-build.log"
exit "$status"
