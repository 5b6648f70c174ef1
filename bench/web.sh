#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The page's start beside its floor, in Debian's Chromium, headless (web.mjs
# says what is measured), and everything the page loads, compressed. Needs
# a build with the page (-DDORVASK_BUILD_WEB=ON) and its test tools, which
# it installs under the build folder as the tests do.
# Usage: bench/web.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build}")"
runs="${2:-21}"
[ -d "$build/web/page" ] || { echo "no page in $build: configure it with -DDORVASK_BUILD_WEB=ON" >&2; exit 1; }
bash "$root/tests/web/install.sh" "$root/tests/web" "$build/web/tests" >/dev/null
chromium="${DORVASK_CHROMIUM:-$(command -v chromium)}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# The page's folder, with the floor beside it: the same style sheet and
# fonts, the same host.
cp -r "$build/web/page" "$tmp/site"
cp "$build/web/floor.html" "$tmp/site/floor.html"
HOME="$tmp" DORVASK_CHROMIUM="$chromium" DORVASK_SITE="$tmp/site" DORVASK_TOOLS="$build/web/tests" \
    node "$root/bench/web.mjs" "$runs"
