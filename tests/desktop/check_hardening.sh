#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a built program for the hardening a Debian package gets: a
# position-independent executable, full RELRO (read-only relocations bound
# at start), the stack protector, and _FORTIFY_SOURCE in the compile flags
# (the program calls no fortifiable libc function, so no __*_chk symbol
# shows it in the binary).
# Usage: check_hardening.sh PROGRAM COMPILE_COMMANDS_JSON
set -u  # no pipefail: grep -q may close the pipe before readelf is done
program="$1"
commands="$2"
failed=0
check() {
    if eval "$2" >/dev/null 2>&1; then echo "ok: $1"; else echo "MISSING: $1"; failed=1; fi
}
check "PIE" "readelf -h '$program' | grep -q 'DYN (Position-Independent Executable'"
check "RELRO segment" "readelf -lW '$program' | grep -q GNU_RELRO"
check "BIND_NOW (full RELRO)" "readelf -d '$program' | grep -Eq 'BIND_NOW|Flags:.*NOW'"
check "stack protector" "readelf --dyn-syms -W '$program' | grep -q __stack_chk_fail"
check "_FORTIFY_SOURCE=2" "grep -q 'D_FORTIFY_SOURCE=2' '$commands'"
check "format-security" "grep -q 'Werror=format-security' '$commands'"
exit $failed
