#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a Windows screen reader is told about the program, through UI
# Automation (uia_names), used as a person uses it: the main window as it
# opens, after the switch to a given speed and back, each menu open, and
# the speed/time window opened from its menu; names_check.py says what each
# must be heard as. The program as shipped, under Windows 10
# (windowsvista) or 11 (windows11).
# Usage: names.sh UIA_NAMES windows10|windows11
. "$(dirname "$0")/common.sh"
need_wine
need_release
uia_names="$1"
windows="$2"
use_own_prefix "names-$windows"
use_own_display
[ "$windows" = windows10 ] || say_windows_11
wine "$exe" >/dev/null 2>&1 &
main_window >/dev/null || { echo "the window «Дорваск» did not appear within 60 s"; exit 1; }
trees="$check_tmp/trees"
mkdir -p "$trees"
status=0
timeout 400 wine "$uia_names" "Дорваск" "$(winepath -w "$trees")" \
    walk:start \
    "click:RadioButton:Скорость, км/ч" walk:speed \
    "click:RadioButton:Частота педалирования, об/мин " walk:cadence \
    click:MenuItem:Файл others:menu-file key:escape \
    click:MenuItem:Помощь others:menu-help key:escape \
    click:MenuItem:Расчёты others:menu-rash \
    click:MenuItem:Скорость/время others:speed-time captions:captions || status=$?
# What a window manager reads of each window that Wine shows on the X display.
for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    xprop -id "$id" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME([A-Z_0-9]*) = //p'
done | LC_ALL=C sort >"$trees/x-captions.txt"
wineserver -k
wineserver -w
[ "$status" -eq 0 ] || echo "uia_names ended with status $status"
python3 "$(dirname "$0")/names_check.py" "$trees" || status=1
exit "$status"
