#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs a Dorvask package with apt-get, its dependencies from the
# archive, tries it (--version, the desktop entry's command and icon, the
# message without a display), purges it again, and checks that the purge
# left nothing behind, anywhere in the system, as piuparts does: only ever
# in a throw-away system. Run anywhere else, it runs itself in a fresh
# Debian system of this machine's release (system.sh), so that this
# machine's own Dorvask, if it has one, its files and its settings stay as
# they are.
# Usage: try-package.sh PACKAGE
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
. "$root/scripts/deps.sh"
deb="$(realpath -e "$1")"
if ! dorvask_in_throwaway; then
    exec bash "$root/scripts/debian/system.sh" "$(. /etc/os-release && echo "$VERSION_CODENAME")" \
        --tmpfs 2G --bind-ro "$root" --bind-ro "$(dirname "$deb")" -- bash "$root/scripts/debian/try-package.sh" "$deb"
fi
release="$(. /etc/os-release && echo "$PRETTY_NAME")"
id="$(dpkg-deb -c "$deb" | sed -n 's|.*/usr/share/applications/\(.*\)\.desktop$|\1|p')"
[ -n "$id" ] || { echo "the package has no desktop entry"; exit 1; }

# Every file of the system, but for what apt and dpkg keep about their own
# work, as path, owner and mode.
files() {
    find / -xdev \( -path /tmp -o -path /var/tmp -o -path /var/cache/apt -o -path /var/lib/apt \
                    -o -path /var/lib/dpkg -o -path /var/log -o -path /var/cache/debconf -o -path /root \) -prune \
         -o -printf '%p %u:%g %m\n' | LC_ALL=C sort
}

dorvask_apt -qq update
# The dependencies first, so that what is left after the purge is the
# package's own.
dorvask_apt satisfy -y -qq "$(dpkg-deb -f "$deb" Depends)" >/dev/null
files >/tmp/before
dorvask_apt install -y -qq "$deb" >/dev/null
ok=1
/usr/bin/dorvask --version | grep -x "Dorvask [0-9.]*" >/dev/null || { echo "--version did not answer"; ok=0; }
exec_line="$(sed -n 's/^Exec=//p' "/usr/share/applications/$id.desktop" | cut -d' ' -f1)"
icon_name="$(sed -n 's/^Icon=//p' "/usr/share/applications/$id.desktop")"
command -v "$exec_line" >/dev/null || { echo "Exec=$exec_line is not installed"; ok=0; }
ls /usr/share/icons/hicolor/*/apps/"$icon_name".* >/dev/null 2>&1 || { echo "Icon=$icon_name is not installed"; ok=0; }
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/dorvask 2>/tmp/no-display || status=$?
[ "$status" -eq 1 ] && grep -q DISPLAY /tmp/no-display \
    || { echo "with no display: status $status"; cat /tmp/no-display; ok=0; }
dorvask_apt purge -y -qq dorvask >/dev/null
files >/tmp/after
left="$(diff /tmp/before /tmp/after || true)"
[ -z "$left" ] || { echo "the purge did not leave the system as it was before the install:"; echo "$left"; ok=0; }
[ "$ok" -eq 1 ] || exit 1
echo "package ok on $release: $(basename "$deb") installs, answers --version, says it has no display, purges and leaves nothing"
