#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Run by stage.sh inside the Debian 13 system, as root: the project's test
# command on a clone of the commit under test, then the package that was
# made on Debian 12, installed, tried and purged.
# Usage: inside.sh REPOSITORY COMMIT PACKAGE
set -euo pipefail
repository="$1"
commit="$2"
package="$3"

. "$repository/scripts/deps.sh"
echo "=== Debian 13: $(. /etc/os-release && echo "$PRETTY_NAME")"
dorvask_install git ca-certificates
clone=/root/dorvask
git clone --quiet --no-checkout "$repository" "$clone"
git -C "$clone" checkout --quiet --detach "$commit"
# The fuzzer's half minute was spent on this very code on the Debian 12
# side; here it shows that clang's build of it runs.
DORVASK_FUZZ_SECONDS="${DORVASK_FUZZ_SECONDS:-10}" DORVASK_SKIP_WINDOWS=1 DORVASK_SKIP_DEBIAN13=1 \
    bash "$clone/scripts/test.sh"

echo
echo "=== Debian 13: the package made on Debian 12, $(basename "$package")"
apt-get install -y -qq "$package" >/dev/null
trap 'apt-get purge -y -qq dorvask >/dev/null 2>&1 || true' EXIT
/usr/bin/dorvask --version | grep -qx "Dorvask [0-9.]*" || { echo "--version did not answer"; exit 1; }
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/dorvask 2>/tmp/no-display || status=$?
[ "$status" -eq 1 ] && grep -q DISPLAY /tmp/no-display \
    || { echo "with no display: status $status"; cat /tmp/no-display; exit 1; }
apt-get purge -y -qq dorvask >/dev/null
trap - EXIT
[ ! -e /usr/bin/dorvask ] || { echo "purging left /usr/bin/dorvask behind"; exit 1; }
echo "package ok on Debian 13: installs, answers --version, says it has no display, purges"
