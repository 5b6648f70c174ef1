#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program started as a person starts it, its own main() and nothing
# else, on a GNOME-like desktop on a private X display that is light
# (Adwaita) or dark (Adwaita-dark) from the start and never switches;
# tst_start_colours then reads its colours from the window's pixels, and
# that the window is as light or as dark as the desktop.
# Usage: start_colours.sh PROGRAM TST_START_COLOURS light|dark
set -euo pipefail
program="$1"
test_program="$2"
scheme="$3"
for tool in Xvfb xsettingsd xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
theme=Adwaita
[ "$scheme" = light ] || theme=Adwaita-dark

tmp="$(mktemp -d)"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/xvfb.sh"
start_xvfb 1280x800x24 "$tmp" || exit 1
pids+=("$xvfb_pid")
export XDG_CURRENT_DESKTOP=GNOME
export XDG_RUNTIME_DIR="$tmp/runtime" HOME="$tmp/home"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE

printf 'Net/ThemeName "%s"\n' "$theme" >"$tmp/xsettings"
xsettingsd -c "$tmp/xsettings" >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
"$program" >/dev/null 2>&1 &
pids+=($!)
window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Дорваск$' | head -n 1)" \
    || { echo "$theme: the window «Дорваск» did not appear"; exit 1; }
sleep 1
echo "--- started on GTK's theme $theme"
status=0
QT_QPA_PLATFORM=xcb DORVASK_START_WINDOW="$window" DORVASK_START_PICTURE_NAME="start_$theme" \
    DORVASK_START_SCHEME="$scheme" "$test_program" -o "$tmp/log.txt,txt" >/dev/null 2>&1 || status=1
grep -v '^QWARN\|^   Loc\|^qt.qpa' "$tmp/log.txt" || true
grep -q '^Totals: [1-9][0-9]* passed, 0 failed, 0 skipped' "$tmp/log.txt" || status=1
exit "$status"
