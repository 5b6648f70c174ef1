#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the page's test tools under the build folder, exactly as the
# committed lockfile pins them (npm ci, every package checked against its
# hash, no install scripts run), unless that lockfile's tools are there
# already. No browser is downloaded: the checks use Debian's Chromium.
# Root keeps npm's download cache in /var/cache/dorvask, anyone else npm's
# own.
# Where DORVASK_WEB_TOOLS_FROM names the tools of another build, installed
# from the same lockfile (the machine's own, seen from the throw-away
# Debian 13 system, which has no network trust of the machine's), those
# are taken as they are, read only.
# Usage: install.sh SOURCE TOOLS
set -euo pipefail
source="$1"
tools="$2"
mkdir -p "$tools"
stamp="$tools/node_modules/.dorvask-lock"
wanted="$(sha256sum "$source/package-lock.json" | cut -d' ' -f1)"
if [ "$(cat "$stamp" 2>/dev/null)" = "$wanted" ]; then
    echo "the page's test tools are installed"
    exit 0
fi
cp "$source/package.json" "$source/package-lock.json" "$tools/"
from="${DORVASK_WEB_TOOLS_FROM:-}"
if [ -n "$from" ] && [ "$(cat "$from/node_modules/.dorvask-lock" 2>/dev/null)" = "$wanted" ]; then
    rm -rf "$tools/node_modules"
    ln -s "$from/node_modules" "$tools/node_modules"
    echo "the page's test tools of $from, from the same lockfile"
    exit 0
fi
command -v npm >/dev/null || { echo "npm is missing: skipped"; exit 77; }
cache=()
[ "$(id -u)" -ne 0 ] || cache=(--cache /var/cache/dorvask/npm)
(cd "$tools" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error "${cache[@]}")
echo "$wanted" >"$stamp"
