#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program started as a person starts it, its own main() and nothing
# else, on a GNOME-like desktop on a private X display that is light
# (Adwaita) or dark (Adwaita-dark) from the start and never switches;
# tst_start_colours then reads its colours from the window's pixels. (Qt
# takes GTK's dark palette from 6.5 on; before, both starts are light.)
# Usage: start_colours.sh PROGRAM TST_START_COLOURS
set -euo pipefail
program="$1"
test_program="$2"
for tool in Xvfb xsettingsd xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done

tmp="$(mktemp -d)"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$tmp/display")" XDG_CURRENT_DESKTOP=GNOME
export XDG_RUNTIME_DIR="$tmp/runtime" HOME="$tmp/home"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE

status=0
for theme in Adwaita Adwaita-dark; do
    printf 'Net/ThemeName "%s"\n' "$theme" >"$tmp/xsettings"
    xsettingsd -c "$tmp/xsettings" >/dev/null 2>&1 &
    settings=$!
    sleep 0.5
    "$program" >/dev/null 2>&1 &
    started=$!
    window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Дорваск$' | head -n 1)" \
        || { echo "$theme: the window «Дорваск» did not appear"; status=1; }
    if [ -n "$window" ]; then
        sleep 1
        echo "--- started on GTK's theme $theme"
        QT_QPA_PLATFORM=xcb DORVASK_START_WINDOW="$window" DORVASK_START_PICTURE_NAME="start_$theme" \
            "$test_program" -o "$tmp/log.txt,txt" >/dev/null 2>&1 || status=1
        grep -v '^QWARN\|^   Loc\|^qt.qpa' "$tmp/log.txt" || true
    fi
    kill "$started" "$settings" 2>/dev/null || true
    wait "$started" "$settings" 2>/dev/null || true
done
exit "$status"
