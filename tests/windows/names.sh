#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a Windows screen reader is told about the main window, through UI
# Automation (uia_names): every group by its own title, a group inside a
# group too, and every list, field and option by the name a person sees for
# it, the typed field inside each editable list included, which is what
# holds the focus. The program as shipped, under Windows 10 (windowsvista)
# or 11 (windows11).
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
tree="$check_tmp/tree.txt"
timeout 60 wine "$uia_names" "Дорваск" "$(winepath -w "$tree")" || true
wineserver -k
wineserver -w
cat "$tree"

failed=0
expect() {  # what, then an awk program that prints something when it holds
    local found
    found="$(awk "$2" "$tree")"
    [ -n "$found" ] || { echo "not heard: $1"; failed=1; }
}
depth='{ match($0, /^ */); d = RLENGTH }'
expect 'the group «Ведущее колесо» inside the group «Задано»' \
    "$depth"' /^ *Group "Задано"$/ { outer = d; next } outer != "" && d <= outer { outer = "" }
     outer != "" && /^ *Group "Ведущее колесо"$/ { print }'
expect 'the typed field of the given value by its list'"'"'s name' '/^ *Edit "Частота педалирования, об\/мин"$/'
expect 'the typed field of the chainring by its list'"'"'s name' '/^ *Edit "Число зубьев ведущей звезды"$/'
expect 'the results by their row and sprocket' '/^ *Edit "Шаг, м\/об, звезда 10"$/'
# (The window's client area, the one group right under the window, is a
# plain container that a person sees no name for.)
nameless="$(grep -E '^ *(Group|ComboBox|Edit|RadioButton) ""$' "$tree" | grep -vx '  Group ""' || true)"
[ -z "$nameless" ] || { echo "heard without a name:"; echo "$nameless"; failed=1; }
[ "$(grep -c '^ *Group "Задано"$' "$tree")" -le 1 ] || { echo "a group inside «Задано» is heard as «Задано»"; failed=1; }
exit "$failed"
