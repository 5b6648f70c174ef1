#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The notices that go with the page: Dorvask's licence, the fonts' licence
# (from the package they came from), and the copyright and licence of
# everything else that core.wasm holds, worked out from the linker's map:
# each library that gave code to the module, by the Debian package that
# installed it.
# Usage: notices.sh ROOT CORE_MAP OUT
set -euo pipefail
root="$1"
map="$2"
out="$3"
mkdir -p "$out"

cp "$root/LICENSES/GPL-3.0-or-later.txt" "$out/LICENSE.txt"

bash "$root/scripts/fonts-licence.sh" "The page's two fonts, dorvask-sans.woff2 and dorvask-sans-narrow.woff2, are
PT Sans and PT Sans Narrow (PTS55F.ttf, PTN57F.ttf) as shipped by Debian's
fonts-paratype $(dpkg-query -W -f='${Version}' fonts-paratype), cut down to the characters
that the page shows and renamed Dorvask Sans and Dorvask Sans Narrow, as the
licence below asks of a changed copy. The licence is inside each font too." >"$out/FONTS-LICENSE.txt"

# The archives and objects that the module took code or data from, but
# our own, and the packages they came from.
mapfile -t inputs < <(sed -n 's|^.* \(/[^(:]*\).*|\1|p' "$map" | sort -u)
packages=()
for input in "${inputs[@]}"; do
    package="$(dpkg -S "$input" 2>/dev/null | sed -n '1s/:.*//p')"
    [ -n "$package" ] || { echo "notices.sh: no Debian package holds $input" >&2; exit 1; }
    packages+=("$package")
done
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | sort -u)
{
    echo "core.wasm, the page's calculations, is Dorvask's own code (LICENSE.txt) built"
    echo "for WebAssembly with the libraries below, parts of which it holds. Each is named"
    echo "by the Debian package it came from, with that package's copyright file."
    for package in "${packages[@]}"; do
        echo
        echo "================================================================================"
        echo "$package $(dpkg-query -W -f='${Version}' "$package")"
        echo "================================================================================"
        echo
        cat "/usr/share/doc/$package/copyright"
    done
} >"$out/THIRD-PARTY-NOTICES.txt"
