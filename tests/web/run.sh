#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs one file of the page's checks with the tools that install.sh put
# under the build folder, in Debian's Chromium, headless, and where
# DORVASK_ENGINE names another engine also in that one (engines/driver.mjs:
# firefox, webkit, wpe). A missing browser or Node.js is said on the first
# line, and the check is skipped (77). The browsers' profiles and caches
# go to a folder of the run's own.
# Usage: run.sh TOOLS CHECK.test.mjs
set -euo pipefail
tools="$1"
check="$2"
for program in "${@:3}"; do
    command -v "$program" >/dev/null || { echo "$program is missing: skipped"; exit 77; }
done
chromium="${DORVASK_CHROMIUM:-$(command -v chromium || true)}"
[ -n "$chromium" ] && [ -x "$chromium" ] || { echo "chromium is missing: skipped"; exit 77; }
command -v node >/dev/null || { echo "node is missing: skipped"; exit 77; }
case "${DORVASK_ENGINE:-chromium}" in
    firefox) needs=("${DORVASK_FIREFOX:-firefox-esr}") ;;
    webkit) needs=(WebKitWebDriver Xvfb) ;;
    wpe) needs=(WPEWebDriver cog) ;;
    *) needs=() ;;
esac
for program in "${needs[@]}"; do
    command -v "$program" >/dev/null || { echo "$program is missing: skipped"; exit 77; }
done
[ -x "$tools/node_modules/.bin/playwright" ] || { echo "the page's test tools are not installed in $tools"; exit 1; }
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export DORVASK_CHROMIUM="$chromium" HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"
# What a failing check leaves to look at goes under the build folder, but
# outside the tools' folder, whose files the runner looks through for
# checks while the other checks write and clear their output beside them.
export DORVASK_WEB_OUTPUT="$(dirname "$tools")/test-output/${check%.test.mjs}"
cd "$tools"
exec node_modules/.bin/playwright test --config playwright.config.mjs "$check"
