#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What dorvask.exe carries: the Qt it was built on, its version record and
# icons, a manifest for Windows 10 and 11 that runs it with the user's own
# rights, and no builder's folder.
# Usage: resources.sh CHECKOUT
. "$(dirname "$0")/common.sh"
need_release
root="$1"
res="$check_tmp"
qt_version="$(sed -n 's|^Qt6_DIR:PATH=.*/qt-\([0-9.]*\)+.*|\1|p' "$build/CMakeCache.txt")"
strings -a "$exe" >"$res/strings"
grep -q "^Qt $qt_version (.*static" "$res/strings" || { echo "dorvask.exe does not carry Qt $qt_version"; exit 1; }
wrestool -x --raw -t 16 "$exe" >"$res/version"
for field in FileVersion ProductVersion; do
    strings -el "$res/version" | grep -A1 -x "$field" | tail -n 1 | grep -x "$major.$minor.0.$patch" >/dev/null \
        || { echo "$field is not $major.$minor.0.$patch"; exit 1; }
done
wrestool -x -t 14 "$exe" >"$res/icons.ico"
icotool -l "$res/icons.ico" | tee "$res/icons"
grep -q -- '--width=16 --height=16' "$res/icons" && grep -q -- '--width=32 --height=32' "$res/icons" \
    || { echo "the icon group lacks the 16 or 32 pixel picture"; exit 1; }
# The manifest: made for Windows 10 and 11 (one id for both), run with the
# user's own rights; the DPI awareness is left to Qt.
wrestool -l "$exe" >"$res/resources"
grep -q -- '--type=24 --name=1 ' "$res/resources" || { echo "dorvask.exe carries no manifest"; exit 1; }
wrestool -x --raw -t 24 -n 1 "$exe" >"$res/manifest.xml"
grep -q 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' "$res/manifest.xml" \
    && grep -q 'requestedExecutionLevel level="asInvoker"' "$res/manifest.xml" \
    && ! grep -qi 'dpiAware' "$res/manifest.xml" \
    || { echo "the manifest is not as it should be:"; cat "$res/manifest.xml"; exit 1; }
# No builder's folder in the program: not this checkout's, not the random
# one the cached Qt was compiled in (another machine's Qt build would have
# another, and the same commit would give other bytes there).
leaked="$(grep -E -m3 -- "$root|/var/tmp/dorvask-qt\.|/tmp/" "$res/strings" || true)"
[ -z "$leaked" ] || { echo "dorvask.exe names a builder's folder:"; echo "$leaked"; exit 1; }
echo "Qt $qt_version, version record $major.$minor.0.$patch, icons 16 and 32 px, manifest for Windows 10 and 11, asInvoker, no builder's folder"
