#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs tst_desktop_switch on a private X display whose desktop settings come
# from an XSETTINGS daemon, as on a GNOME desktop on X: Qt's gtk3 platform
# theme takes its palette from GTK's theme, which the test switches between
# Adwaita and Adwaita-dark. Once started light, once started dark.
# Exits 77 (skipped), saying why first, where Qt does not follow a switch
# of GTK's theme while it runs (before Qt 6.5), or where Xvfb, xsettingsd
# or Qt's gtk3 theme is missing.
# Usage: desktop_switch.sh TST_DESKTOP_SWITCH
set -euo pipefail
test_program="$1"

read -r qt plugins < <(DORVASK_PRINT_QT=1 "$test_program")
case "$qt" in
    6.[0-4].*) echo "Qt ${qt%.*} does not follow a switch of GTK's theme while it runs, as 6.5 does: skipped"; exit 77 ;;
esac
for tool in Xvfb xsettingsd xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
ls "$plugins"/platformthemes/libqgtk3.so >/dev/null 2>&1 \
    || { echo "Qt's gtk3 platform theme (qt6-gtk-platformtheme) is missing: skipped"; exit 77; }

tmp="$(mktemp -d)"
xvfb="" settings=""
cleanup() {
    [ -z "$settings" ] || kill "$settings" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
. "$(dirname "$0")/xvfb.sh"
start_xvfb 1280x800x24 "$tmp" || exit 1
xvfb="$xvfb_pid"
export XDG_RUNTIME_DIR="$tmp/runtime" HOME="$tmp/home"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"

status=0
for start in Adwaita Adwaita-dark; do
    printf 'Net/ThemeName "%s"\n' "$start" >"$tmp/xsettings"
    xsettingsd -c "$tmp/xsettings" >/dev/null 2>&1 &
    settings=$!
    sleep 0.5
    echo "--- started with GTK's theme $start"
    QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 DORVASK_XSETTINGS="$tmp/xsettings,$settings" \
        "$test_program" -o "$tmp/log.txt,txt" >/dev/null 2>&1 || status=1
    grep -v '^QWARN\|^   Loc\|^qt.qpa' "$tmp/log.txt" || true
    kill "$settings"
    wait "$settings" 2>/dev/null || true
    settings=""
    # Every function ran: a skip inside is not a pass.
    grep -q '^Totals: [1-9][0-9]* passed, 0 failed, 0 skipped' "$tmp/log.txt" || status=1
done
exit "$status"
