#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The project on Debian 13, from a Debian 12 machine, in a fresh Debian 13
# system (chroot.sh):
#   1. the commit under test is cloned into it, and the project's own test
#      command runs there, its Windows stage left out: the licence check, the
#      release build, the package with Debian 13's lintian, its install and
#      purge, the sanitizer suite, the fuzzer, the release suite;
#   2. the package made on Debian 12 (PACKAGE) is then installed into the
#      same system with apt-get, answers --version, says that it has no
#      display, and is purged: what a Debian 13 user downloads from us.
# Usage: stage.sh PACKAGE
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
package="$(realpath "$1")"
commit="$(git -C "$root" rev-parse HEAD)"
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
    echo "Debian 13: the work tree has changes that are not committed; testing the commit $commit"
fi
exec bash "$root/scripts/debian13/chroot.sh" --bind-ro "$root" --bind-ro "$(dirname "$package")" \
    --env DORVASK_FUZZ_SECONDS -- \
    bash "$root/scripts/debian13/inside.sh" "$root" "$commit" "$package"
