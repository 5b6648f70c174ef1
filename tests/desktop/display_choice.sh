#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Which display the built program picks on a Linux desktop, where the user
# chose no platform: X (XWayland on a Wayland desktop, where the window can
# have a frame without minimize and maximize buttons) whenever an X display
# is there, Wayland where none is. Runs a private Xvfb and a headless Weston;
# skipped (77) where either, or Qt's Wayland plugin, is missing.
# On Wayland the window's app id must name the desktop entry that the build
# made, which is how the desktop finds the program's name and icon.
# Usage: display_choice.sh PROGRAM DESKTOP_FILE_FOLDER
set -u
program="$1"
desktop_files="$2"
app_id="$(basename "$(ls "$desktop_files"/*.desktop | head -n 1)" .desktop)"
for tool in Xvfb weston xdotool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 \
    || { echo "skipped: qt6-wayland is not installed"; exit 77; }

tmp="$(mktemp -d)"
chmod 700 "$tmp"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb 1024x768x24 "$tmp" || exit 1
pids+=("$xvfb_pid")
x="$DISPLAY"
unset DISPLAY
XDG_RUNTIME_DIR="$tmp" weston --backend=headless-backend.so --socket=wayland-dorvask --idle-time=0 \
    >"$tmp/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -S "$tmp/wayland-dorvask" ] && break
    sleep 0.1
done
[ -S "$tmp/wayland-dorvask" ] || { echo "weston did not start"; cat "$tmp/weston.log"; exit 1; }

failed=0
# A GNOME Wayland session as Debian 12 has it, with XWayland.
desktop=(XDG_RUNTIME_DIR="$tmp" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME WAYLAND_DEBUG=client LC_ALL=C.UTF-8)

# Both displays: the window is an X window, and Wayland is not touched.
env -u QT_QPA_PLATFORM "${desktop[@]}" DISPLAY="$x" WAYLAND_DISPLAY=wayland-dorvask "$program" >"$tmp/both.log" 2>&1 &
pid=$!
if DISPLAY="$x" timeout 20 xdotool search --sync --name '^Дорваск$' >/dev/null; then
    echo "ok: with DISPLAY and WAYLAND_DISPLAY, the window opens on X"
else
    echo "FAILED: with DISPLAY and WAYLAND_DISPLAY, no X window"; failed=1
fi
if grep -q 'wl_display' "$tmp/both.log"; then
    echo "FAILED: it also spoke to the Wayland compositor"; failed=1
fi
kill $pid 2>/dev/null; wait $pid 2>/dev/null

# Where there is no X display, or only a dead one, the window opens on
# Wayland (Qt's Wayland client logs its title and app id).
dead=":$(for n in $(seq 90 199); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { echo $n; break; }; done)"
opens_on_wayland() {  # description, environment...
    local what="$1" opened=0
    shift
    env -u QT_QPA_PLATFORM -u DISPLAY "${desktop[@]}" WAYLAND_DISPLAY=wayland-dorvask "$@" "$program" \
        >"$tmp/wayland.log" 2>&1 &
    local pid=$!
    for _ in $(seq 200); do
        grep -q 'set_title("Дорваск")' "$tmp/wayland.log" && { opened=1; break; }
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
    done
    if [ $opened -eq 1 ] && kill -0 $pid 2>/dev/null; then
        echo "ok: $what, the window opens on Wayland"
        grep -q "set_app_id(\"$app_id\")" "$tmp/wayland.log" \
            || { echo "FAILED: its app id is not $app_id:"; grep -m1 set_app_id "$tmp/wayland.log"; failed=1; }
    else
        echo "FAILED: $what, no Wayland window"; tail -n 20 "$tmp/wayland.log"; failed=1
    fi
    kill $pid 2>/dev/null; wait $pid 2>/dev/null
}
opens_on_wayland "with WAYLAND_DISPLAY alone"
opens_on_wayland "with a dead DISPLAY ($dead) beside WAYLAND_DISPLAY" DISPLAY="$dead"

# Qt's own -display option counts as an X display.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 "$program" -display "$x" >/dev/null 2>&1 &
pid=$!
if DISPLAY="$x" timeout 20 xdotool search --sync --onlyvisible --name '^Дорваск$' >/dev/null; then
    echo "ok: -display opens the window on that X display"
else
    echo "FAILED: -display did not open the window"; failed=1
fi
kill $pid 2>/dev/null; wait $pid 2>/dev/null
exit $failed
