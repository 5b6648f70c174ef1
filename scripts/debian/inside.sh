#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Run by test.sh on a Debian 12 machine inside a throw-away Debian 13
# system (system.sh), as root, with the checkout mounted read only: the project's
# test command on a clone of the commit under test, its Windows stage left
# out (the machine's own test run has it): the licence check, the release
# build and its suite, the package with Debian 13's lintian, installed and
# purged, made again as another builder; then the package made on
# Debian 12 (PACKAGE), installed, tried and purged: what a Debian 13 user
# downloads from us. The CTest results go to RESULTS (JUnit files), for
# the run's closing summary.
# Usage: inside.sh REPOSITORY COMMIT PACKAGE RESULTS
set -euo pipefail
repository="$1"
commit="$2"
package="$3"
results="$4"
. "$repository/scripts/deps.sh"

echo "=== Debian 13: $(. /etc/os-release && echo "$PRETTY_NAME")"
clone=/root/dorvask
git clone --quiet --no-checkout "$repository" "$clone"
git -C "$clone" checkout --quiet --detach "$commit"
# The sanitizers' suite and the fuzzer's half minute were spent on this
# very code on the Debian 12 side, just before: here the release build and
# its suite, with Debian 13's compilers, Qt and browsers.
# The page's test tools are the machine's, installed by its own run from
# the same lockfile: npm would reach the registry through the network the
# machine reaches it through, which this system, with Debian's trust
# anchors alone, may not trust.
# The page's checks of what is the same bytes on both releases (its HTML,
# style sheet and script, the folder's names and the test host, all in the
# same Chromium) ran on the machine; so did the check of a WebKit without
# popovers, which Debian 13's WPE (2.48) has. Here the page's own build of
# Debian 13 is checked where it differs: its WebAssembly (clang 19, a newer
# wasi-libc) against the desktop's answers, its start and its offline copy,
# the walk against Debian 13's Qt, the table of cases and the walk in its
# Firefox ESR and WebKitGTK, and its table as its AT-SPI reads it.
DORVASK_LEAVE_OUT='^web_(accessibility|axe|cases|keyboard|keypad|layout|lighthouse|schemes|host|update|touch|targets|older_webkit)$' \
DORVASK_SKIP_SANITIZER=1 \
DORVASK_WEB_TOOLS_FROM="$repository/build/web/tests" \
DORVASK_SKIP_WINDOWS=1 DORVASK_SKIP_DEBIAN13=1 \
    DORVASK_RESULTS="$results" DORVASK_RESULTS_PREFIX=debian13- bash "$clone/scripts/test.sh"
echo
echo "=== Debian 13: the package made on Debian 12, $(basename "$package")"
bash "$repository/scripts/debian/try-package.sh" "$package"
