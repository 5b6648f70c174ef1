#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program as a person gets it, on a real (virtual) display: the silent
# installer, the program started from its Start-menu shortcut under Windows
# 10 and 11 with nothing to say, pictures of its window (Windows 10, 11,
# and 11 dark, in PICTURES), the uninstaller leaving nothing behind; then
# the same for the current user alone.
# Usage: smoke.sh START_PROBE PICTURES
. "$(dirname "$0")/common.sh"
need_wine
need_release
start_probe="$1"
pictures="$2"
use_own_prefix smoke
use_own_display
mkdir -p "$pictures"

wine "$setup_exe" /S
wineserver -w
shortcut="$(find "$WINEPREFIX/drive_c" -name 'Дорваск.lnk' | head -n 1)"
[ -n "$shortcut" ] || { echo "no Start-menu shortcut «Дорваск»"; exit 1; }
install_dir="$(find "$WINEPREFIX/drive_c" -name dorvask.exe -path '*Dorvask*' -printf '%h\n' | head -n 1)"
[ -n "$install_dir" ] || { echo "dorvask.exe was not installed"; exit 1; }
echo "installed into ${install_dir#$WINEPREFIX/}, shortcut ${shortcut#$WINEPREFIX/}"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorvask' /v DisplayVersion 2>/dev/null \
    | tr -d '\r' | grep "$version" >/dev/null \
    || wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorvask' /v DisplayVersion 2>/dev/null \
    | tr -d '\r' | grep "$version" >/dev/null \
    || { echo "no Apps & features entry with version $version"; exit 1; }

# Started as a person starts it, through the shortcut, on Windows 10 and on
# Windows 11, where Qt takes another style. Then the same start in
# start_probe, which writes down what Qt says: under Wine the program's own
# output reaches no one. Qt has nothing to say, about DPI awareness or
# anything else, but for one line of Wine's making: Wine has no device
# interface for a monitor, from which Qt would read its name (its status
# text in the language of the locale).
declare -A style=([10]=windowsvista [11]=windows11)
for windows in 10 11; do
    [ "$windows" = 10 ] || say_windows_11
    wine start /unix "$shortcut"
    window="$(main_window)" || { echo "Windows $windows: the window «Дорваск» did not appear within 60 s"; exit 1; }
    sleep 2
    import -window "$window" "$pictures/windows-$windows.png"
    echo "Windows $windows: window $window shown, $pictures/windows-$windows.png"
    wineserver -k
    wineserver -w

    heard="$check_tmp/heard-$windows.txt"
    timeout 60 wine "$start_probe" "$(winepath -w "$heard")" || true
    wineserver -w
    said="$(grep -v '^qt.qpa.screen: "Unable to open monitor interface to .*DISPLAY1:" ".*"$' "$heard" || true)"
    [ "$said" = "style: ${style[$windows]}" ] \
        || { echo "Windows $windows: Qt had something to say, or took another style than ${style[$windows]}:"; cat "$heard"; exit 1; }
    echo "Windows $windows: style ${style[$windows]}, nothing said"
done

# Windows 11 dark, as Settings leaves it: the per-user setting, read at start.
set_scheme dark
wine start /unix "$shortcut"
window="$(main_window)" || { echo "Windows 11 dark: the window did not appear within 60 s"; exit 1; }
sleep 2
import -window "$window" "$pictures/windows-11-dark.png"
echo "Windows 11 dark: $pictures/windows-11-dark.png"
wineserver -k
wineserver -w
set_scheme light

wine "$install_dir/uninstall.exe" /S
for _ in $(seq 60); do [ -e "$install_dir" ] || break; sleep 1; done
wineserver -w
[ ! -e "$install_dir" ] || { echo "the uninstaller left $install_dir behind:"; ls -la "$install_dir"; exit 1; }
[ ! -e "$shortcut" ] || { echo "the uninstaller left the shortcut behind"; exit 1; }
! wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorvask' >/dev/null 2>&1 \
    || { echo "the uninstaller left the Apps & features entry behind"; exit 1; }
echo "uninstalled: the install folder, the shortcut and the entry are gone"

# The same for the current user alone, as a person without administrator
# rights installs it: into the user's own programs folder.
wine "$setup_exe" /S /CurrentUser
wineserver -w
user_dir="$(find "$WINEPREFIX/drive_c/users" -name dorvask.exe -path '*Programs/Dorvask*' -printf '%h\n' | head -n 1)"
[ -n "$user_dir" ] || { echo "/CurrentUser did not install into the user's programs folder"; exit 1; }
user_shortcut="$(find "$WINEPREFIX/drive_c/users" -name 'Дорваск.lnk' | head -n 1)"
[ -n "$user_shortcut" ] || { echo "/CurrentUser made no Start-menu shortcut of the user's"; exit 1; }
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorvask' /v DisplayVersion 2>/dev/null \
    | tr -d '\r' | grep "$version" >/dev/null || { echo "no Apps & features entry of the user's"; exit 1; }
wine "$user_dir/uninstall.exe" /S
for _ in $(seq 60); do [ -e "$user_dir" ] || break; sleep 1; done
wineserver -w
[ ! -e "$user_dir" ] && [ ! -e "$user_shortcut" ] \
    && ! wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorvask' >/dev/null 2>&1 \
    || { echo "the uninstaller left the user's install behind"; exit 1; }
echo "per user: installed into ${user_dir#$WINEPREFIX/} and uninstalled again"
