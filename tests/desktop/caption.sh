#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The speed/time window's title bar shows no caption: the program as a
# person starts it, on a private X display, the window opened from the
# menu by the keyboard, and its names read as a window manager reads them
# (_NET_WM_NAME, and WM_NAME for an older one). The main window's own
# caption is read the same way, to show that the reading reads.
# Usage: caption.sh PROGRAM
set -euo pipefail
program="$1"
for tool in Xvfb xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
tmp="$(mktemp -d)"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/xvfb.sh"
start_xvfb 1024x768x24 "$tmp" || exit 1
pids+=("$xvfb_pid")
export XDG_RUNTIME_DIR="$tmp" HOME="$tmp"
chmod 700 "$tmp"
QT_QPA_PLATFORM=xcb "$program" >"$tmp/program.log" 2>&1 &
pid=$!
pids+=("$pid")
main="$(timeout 30 xdotool search --sync --onlyvisible --name '^Дорваск$' | head -n 1)" \
    || { echo "the window «Дорваск» did not appear"; cat "$tmp/program.log"; exit 1; }
names() {  # the window's two names, as xprop writes them
    xprop -id "$1" _NET_WM_NAME WM_NAME | sed 's/([A-Z_0-9]*)//'
}
status=0
[ "$(names "$main")" = $'_NET_WM_NAME = "Дорваск"\nWM_NAME = "Дорваск"' ] \
    || { echo "the main window's caption reads:"; names "$main"; status=1; }

# Alt, along the menu bar to «Расчёты», open it, «Скорость/время».
xdotool windowfocus --sync "$main"
for key in alt Right Down Return; do
    sleep 0.3
    xdotool key "$key"
done
speed_time=""
for _ in $(seq 50); do
    for id in $(xdotool search --onlyvisible --pid "$pid"); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_UTILITY && speed_time="$id"
    done
    [ -z "$speed_time" ] || break
    sleep 0.1
done
[ -n "$speed_time" ] || { echo "the speed/time window did not open"; cat "$tmp/program.log"; exit 1; }
heard="$(names "$speed_time")"
if [ "$heard" = $'_NET_WM_NAME = \nWM_NAME = ' ]; then
    echo "the speed/time window: no caption"
else
    echo "the speed/time window's title bar reads:"
    echo "$heard"
    status=1
fi
exit "$status"
