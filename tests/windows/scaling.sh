#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The smoke test at the scalings most laptops run at, 125 % and 150 %
# (LogPixels 120 and 144, set before anything starts), under Windows 10
# (windowsvista) or 11 (windows11): the program, installed and started from
# its shortcut, grows by the scaling, its picture goes into PICTURES, and
# every caption, number and list entry of both windows fits its control,
# and the main window keeps its layout and shows the bike drawn for the
# scale, checked by the suites' own tests on the Windows platform itself
# at that scaling (-platform: Wine hands no QT_ variable to a program).
# Usage: scaling.sh windows10|windows11 PERCENT PICTURES TST_MAIN_WINDOW TST_SPEED_TIME
. "$(dirname "$0")/common.sh"
need_wine
need_release
windows="$1"
percent="$2"
pictures="$3"
declare -A style=([windows10]=windowsvista [windows11]=windows11)
use_own_prefix "scaling-$windows-$percent"
use_own_display
[ "$windows" = windows10 ] || say_windows_11
dpi=$((96 * percent / 100))
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
wineserver -w
mkdir -p "$pictures"

wine "$setup_exe" /S
wineserver -w
shortcut="$(find "$WINEPREFIX/drive_c" -name 'Дорваск.lnk' | head -n 1)"
[ -n "$shortcut" ] || { echo "no Start-menu shortcut «Дорваск»"; exit 1; }
wine start /unix "$shortcut"
window="$(main_window)" || { echo "the window «Дорваск» did not appear within 60 s"; exit 1; }
sleep 2
picture="$pictures/${windows/windows/windows-}-$percent.png"
import -window "$window" "$picture"
width="$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')"
wineserver -k
wineserver -w
# The client area is 7080 twips wide: 472 pixels at 100 %.
expected=$((472 * percent / 100))
[ "$width" -ge $((expected - 1)) ] && [ "$width" -le $((expected + 1)) ] \
    || { echo "at $percent % the window is $width pixels wide, not $expected"; exit 1; }
echo "at $percent % under ${style[$windows]}: the window is $width pixels wide, $picture"

failed=0
for suite in "$4" "$5"; do
    log="$check_tmp/$(basename "$suite" .exe).txt"
    tests=(everyTextFitsItsControl)
    [ "$suite" = "$5" ] || tests+=(layoutMatchesTheDesign)
    timeout 120 wine "$suite" -platform windows -style "${style[$windows]}" "${tests[@]}" \
        -o "$(winepath -w "$log"),txt" || failed=1
    wineserver -w
    grep -v '^QWARN\|^   Loc' "$log" || true
    grep -q '^Totals: [1-9][0-9]* passed, 0 failed, 0 skipped' "$log" || failed=1
done
exit "$failed"
