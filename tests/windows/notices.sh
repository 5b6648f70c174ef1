#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The third-party notices name every library that dorvask.exe carries. A
# library is known by what only its code puts into a program; the notices
# must name it, and where that gives its version, list it with that version.
. "$(dirname "$0")/common.sh"
need_release
notices="$files/THIRD-PARTY-NOTICES.txt"
contents="$(tr -d '\r' <"$notices" | sed -n '/^Contents:/,/^=====/p')"
strings -a "$exe" >"$check_tmp/strings"
carried=()
while IFS='|' read -r named pattern version_from; do
    line="$(grep -E -m1 -- "$pattern" "$check_tmp/strings" || true)"
    [ -n "$line" ] || continue
    carried+=("$named")
    grep -qiF -- "$named" "$notices" || { echo "dorvask.exe carries $named, the notices do not name it"; exit 1; }
    if [ -n "$version_from" ]; then
        v="$(sed -nE "s/$version_from/\1/p" <<<"$line")"
        grep -i -- "$named" <<<"$contents" | grep -E -- "[ (]${v//./\\.}([^0-9.]|\$)" >/dev/null \
            || { echo "dorvask.exe carries $named $v, the notices name another version"; exit 1; }
    fi
done <<'TABLE'
Qt (qtbase|^Qt [0-9.]+ \(|^Qt ([0-9.]+) .*
zlib|^ ?deflate [0-9.]+ Copyright|^ ?deflate ([0-9.]+) Copyright.*
LibPNG|^ ?libpng version [0-9.]+|^ ?libpng version ([0-9.]+).*
Freetype|^FREETYPE_PROPERTIES$|
HarfBuzz|^harfbuzz $|
PCRE2|PCRE2_USE_OFFSET_LIMIT|
mingw-w64|^Mingw-w64 runtime failure|
winpthreads|mingw-w64-libraries/winpthreads/|
libstdc++|^basic_string::_M_|
TABLE
for must in zlib LibPNG mingw-w64 libstdc++; do
    printf '%s\n' "${carried[@]}" | grep -xF "$must" >/dev/null || { echo "$must was not found in dorvask.exe: the table is out of date"; exit 1; }
done
echo "named in THIRD-PARTY-NOTICES.txt: ${carried[*]}"
