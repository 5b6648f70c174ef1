#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs a Dorvask package with apt-get, its dependencies from the
# archive, tries it (--version, the desktop entry's command and icon, the
# message without a display) and purges it again: only ever in a throw-away
# system. Run anywhere else, it runs itself in a fresh Debian system of this
# machine's release (system.sh), so that this machine's own Dorvask, if it
# has one, its files and its settings stay as they are.
# Usage: try-package.sh PACKAGE
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
deb="$(realpath -e "$1")"
if [ "${DORVASK_THROWAWAY:-0}" != 1 ]; then
    exec bash "$root/scripts/debian/system.sh" "$(. /etc/os-release && echo "$VERSION_CODENAME")" \
        --bind-ro "$root" --bind-ro "$(dirname "$deb")" -- bash "$root/scripts/debian/try-package.sh" "$deb"
fi
. "$root/scripts/deps.sh"
release="$(. /etc/os-release && echo "$PRETTY_NAME")"
id="$(dpkg-deb -c "$deb" | sed -n 's|.*/usr/share/applications/\(.*\)\.desktop$|\1|p')"
[ -n "$id" ] || { echo "the package has no desktop entry"; exit 1; }

dorvask_apt -qq update
dorvask_apt install -y -qq "$deb" >/dev/null
ok=1
/usr/bin/dorvask --version | grep -qx "Dorvask [0-9.]*" || { echo "--version did not answer"; ok=0; }
exec_line="$(sed -n 's/^Exec=//p' "/usr/share/applications/$id.desktop" | cut -d' ' -f1)"
icon_name="$(sed -n 's/^Icon=//p' "/usr/share/applications/$id.desktop")"
command -v "$exec_line" >/dev/null || { echo "Exec=$exec_line is not installed"; ok=0; }
ls /usr/share/icons/hicolor/*/apps/"$icon_name".* >/dev/null 2>&1 || { echo "Icon=$icon_name is not installed"; ok=0; }
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/dorvask 2>/tmp/no-display || status=$?
[ "$status" -eq 1 ] && grep -q DISPLAY /tmp/no-display \
    || { echo "with no display: status $status"; cat /tmp/no-display; ok=0; }
dorvask_apt purge -y -qq dorvask >/dev/null
[ ! -e /usr/bin/dorvask ] || { echo "purging left /usr/bin/dorvask behind"; ok=0; }
[ "$ok" -eq 1 ] || exit 1
echo "package ok on $release: $(basename "$deb") installs, answers --version, says it has no display, purges"
