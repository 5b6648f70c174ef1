#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The installer rows' fixture: a second installer, of the next version, from
# the same files. Its dorvask.exe is a copy with the version record stamped,
# so that what an upgrade left on disk can be told apart and its version
# read back. What it does on upgrade is all that the rows look at, not how
# it is packed: zlib, in a second, where the release's LZMA takes half a
# minute of a core.
# Usage: newer-installer.sh CHECKOUT
. "$(dirname "$0")/common.sh"
need_release
root="$1"
newer="$major.$minor.$((patch + 1))"
dir="$DORVASK_WINE_WORK/newer"
rm -rf "$dir"
mkdir -p "$dir/files"
cp "$files/"* "$dir/files/"
python3 "$root/scripts/windows/stamp-version.py" "$exe" "$dir/files/dorvask.exe" "$version" "$newer"
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
DORVASK_INSTALLER_COMPRESSOR=zlib SOURCE_DATE_EPOCH="$(cache_value DORVASK_SOURCE_DATE_EPOCH)" bash "$root/scripts/windows/make-installer.sh" \
    "$dir/files" "$newer" "$(sed -n 's/^#define DORVASK_VENDOR "\(.*\)"$/\1/p' "$build/generated/dorvask_config.h")" \
    "$(cache_value DORVASK_SOURCE_URL)" "$dir/dorvask-$newer-setup.exe" >/dev/null
echo "$dir/dorvask-$newer-setup.exe"
