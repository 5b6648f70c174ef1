#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The emulator that CTest runs each Windows test program with
# (CMAKE_CROSSCOMPILING_EMULATOR): Wine, in the prefix that the suites
# share. Under Wine a program's own output reaches no one, so a Qt test
# writes its log into a file (-o FILE,txt), shown here once it ends.
# Usage: wine.sh PROGRAM [ARGUMENT]...
. "$(dirname "$0")/common.sh"
need_wine
export WINEPREFIX="$DORVASK_WINE_WORK/suites"
log=""
for arg in "$@"; do
    case "$arg" in *,txt) log="${arg%,txt}" ;; esac
done
[ -z "$log" ] || { mkdir -p "$(dirname "$log")"; rm -f "$log"; }
status=0
wine "$@" || status=$?
[ -z "$log" ] || cat "$log" 2>/dev/null || echo "(no log: the program did not start)"
exit "$status"
