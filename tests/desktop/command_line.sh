#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The command line of the built program: --help and --version answer
# without a display, and a start with no display to show on says so in one
# line and ends with status 1 instead of aborting.
# Usage: command_line.sh PROGRAM
set -u
program="$1"
failed=0
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
check() {  # name, expected status, pattern its output must match, command...
    local name="$1" status="$2" pattern="$3"
    shift 3
    local out code
    out="$(timeout 20 "$@" 2>&1)"
    code=$?
    if [ "$code" -eq "$status" ] && grep -Eq -- "$pattern" <<<"$out"; then
        echo "ok: $name"
    else
        echo "FAILED: $name (status $code, expected $status)"
        sed 's/^/    | /' <<<"$out"
        failed=1
    fi
}
# No display of any kind, and no platform chosen.
bare=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

check "--version" 0 '^Dorvask [0-9]+\.[0-9]+\.[0-9]+$' "${bare[@]}" LC_ALL=C.UTF-8 "$program" --version
check "--version among other arguments" 0 '^Dorvask ' "${bare[@]}" LC_ALL=C.UTF-8 "$program" -style fusion --version
check "--help in English" 0 '^Usage: dorvask' "${bare[@]}" LC_ALL=C.UTF-8 LANG=C.UTF-8 "$program" --help
check "--help in Russian" 0 '^Использование: dorvask' "${bare[@]}" LC_ALL=ru_RU.UTF-8 "$program" --help
check "--help names both options" 0 '--version' "${bare[@]}" LC_ALL=C.UTF-8 "$program" --help
check "no display, in English" 1 '^dorvask: .*DISPLAY.*WAYLAND_DISPLAY' "${bare[@]}" LC_ALL=C.UTF-8 "$program"
check "no display, in Russian" 1 '^dorvask: нет дисплея.*DISPLAY.*WAYLAND_DISPLAY' "${bare[@]}" LC_ALL=ru_RU.UTF-8 "$program"
check "no display, other arguments" 1 'DISPLAY' "${bare[@]}" LC_ALL=C.UTF-8 "$program" -style fusion extra
# A variable that is set but empty names no display.
check "DISPLAY set but empty" 1 '^dorvask: .*DISPLAY' "${bare[@]}" DISPLAY= LC_ALL=C.UTF-8 "$program"
check "both set but empty" 1 '^dorvask: .*DISPLAY' "${bare[@]}" DISPLAY= WAYLAND_DISPLAY= LC_ALL=C.UTF-8 "$program"
lines="$(timeout 20 "${bare[@]}" LC_ALL=C.UTF-8 "$program" 2>&1 | wc -l)"
[ "$lines" -eq 1 ] && echo "ok: the message is one line" || { echo "FAILED: the message is $lines lines"; failed=1; }

# A platform chosen by the user is left to Qt, however it is written: the
# offscreen one starts without any display (it is ended after two seconds,
# still running).
for chosen in "QT_QPA_PLATFORM=offscreen" "-platform offscreen" "--platform offscreen"; do
    if [[ $chosen == -* ]]; then
        timeout 2 "${bare[@]}" LC_ALL=C.UTF-8 "$program" $chosen >"$tmp/out" 2>&1
    else
        timeout 2 "${bare[@]}" LC_ALL=C.UTF-8 "$chosen" "$program" >"$tmp/out" 2>&1
    fi
    code=$?
    if [ "$code" -eq 124 ]; then
        echo "ok: $chosen starts"
    else
        echo "FAILED: $chosen ended with $code"; sed 's/^/    | /' "$tmp/out"; failed=1
    fi
done
exit $failed
