#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The emulator that CTest runs each Windows test program with
# (CMAKE_CROSSCOMPILING_EMULATOR): Wine, in a prefix that the suites of one
# locale share. Under Wine a program's own output reaches no one, so a Qt
# test writes its log into a file (-o FILE,txt), shown here once it ends.
# Usage: wine.sh PROGRAM [ARGUMENT]...
. "$(dirname "$0")/common.sh"
need_wine
# Wine keeps the user's number format (the decimal separator among it) in
# the prefix's registry, and a program that starts under another Unix
# locale writes its own over it: a point suite and a comma suite side by
# side in one prefix read each other's separator. So each locale has its
# own copy of the fixture's prefix, made by the first suite that needs it.
export WINEPREFIX="$DORVASK_WINE_WORK/suites-${LC_ALL:-none}"
{
    flock 9
    if [ ! -d "$WINEPREFIX" ]; then
        # (What a copy cut short left goes first: cp -a would copy into it.)
        rm -rf "$WINEPREFIX.part"
        cp -a "$DORVASK_WINE_WORK/template" "$WINEPREFIX.part"
        mv "$WINEPREFIX.part" "$WINEPREFIX"
    fi
} 9>"$DORVASK_WINE_WORK/suites.lock"
log=""
for arg in "$@"; do
    case "$arg" in *,txt) log="${arg%,txt}" ;; esac
done
[ -z "$log" ] || { mkdir -p "$(dirname "$log")"; rm -f "$log"; }
status=0
wine "$@" || status=$?
[ -z "$log" ] || cat "$log" 2>/dev/null || echo "(no log: the program ended with status $status before its tests began)"
exit "$status"
