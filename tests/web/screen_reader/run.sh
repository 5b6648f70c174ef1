#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The page's sprocket table as a Linux screen reader (Orca) reads it,
# through AT-SPI's table interfaces (table.py), in BROWSER (chromium or
# firefox, Debian's, with a window of its own on a private X display, a
# private session bus and its accessibility bus): on a wide screen, where
# the table is laid out as the window's two blocks of five columns, and at
# a phone's width, where it is an ordinary table; in either mode. Every
# cell must stand under its own column's header and its own sprocket's.
# Usage: run.sh BROWSER PAGE
set -euo pipefail
browser="$1"
page="$2"
here="$(cd "$(dirname "$0")" && pwd)"
launcher=/usr/libexec/at-spi-bus-launcher
program="$([ "$browser" = firefox ] && echo "${DORVASK_FIREFOX:-firefox-esr}" || echo "${DORVASK_CHROMIUM:-chromium}")"
for tool in dbus-run-session Xvfb "$program"; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
[ -x "$launcher" ] || { echo "at-spi2-core's bus launcher is missing: skipped"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is missing: skipped"; exit 77; }
if [ -z "${DORVASK_IN_SESSION:-}" ]; then
    # The bus's own messages (Chromium asks it for a desktop portal again
    # and again) are said only where the check fails.
    work="$(mktemp -d)"
    status=0
    DORVASK_IN_SESSION=1 DORVASK_WORK="$work" dbus-run-session -- bash "$0" "$@" 2>"$work/bus.log" || status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || sed 's/^/bus: /' "$work/bus.log" | tail -n 20
    rm -rf "$work"
    exit "$status"
fi

work="$DORVASK_WORK"
pids=()
browser_pid=""
stop_browser() {
    [ -n "$browser_pid" ] || return 0
    # Asked to close first, as a person closes it; then the whole group.
    kill -TERM "$browser_pid" 2>/dev/null || true
    for _ in $(seq 30); do kill -0 "$browser_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL -- "-$browser_pid" 2>/dev/null || true
    browser_pid=""
}
trap 'stop_browser; kill "${pids[@]}" 2>/dev/null || true' EXIT

. "$here/../../desktop/xvfb.sh"
start_xvfb 1280x1024x24 "$work" || exit 1
pids+=("$xvfb_pid")
export XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
mkdir -m 700 -p "$XDG_RUNTIME_DIR" "$TMPDIR"
# A machine that sets NO_AT_BRIDGE keeps browsers off the accessibility bus.
unset NO_AT_BRIDGE
"$launcher" --launch-immediately >"$work/at-spi-bus-launcher.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
# What a screen reader says when it starts: a browser asks whether one is
# there before it puts its tree on the bus.
for property in IsEnabled ScreenReaderEnabled; do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status "string:$property" variant:boolean:true >/dev/null
done
export ACCESSIBILITY_ENABLED=1 GNOME_ACCESSIBILITY=1

python3_serve="${DORVASK_PYTHON:-/usr/bin/python3}"
"$python3_serve" "${DORVASK_SERVE}" "$page" 0 >"$work/address" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/address" ] && break; sleep 0.05; done
url="$(head -n 1 "$work/address")"

root_flags=()
[ "$(id -u)" -ne 0 ] || root_flags=(--no-sandbox)
# Opens the page in a browser of a fresh profile with a window of WIDTH x
# HEIGHT; for Firefox, whose window is never narrower than 500 CSS pixels,
# with ZOOM device pixels to a CSS pixel as on a phone's screen, set before
# it starts: at 2 the page has a phone's arrangement in a window of 1000
# screen pixels, and no key press is needed.
open_page() {  # WIDTH HEIGHT ZOOM
    local profile="$work/profile-$1-$3"
    rm -rf "$profile"
    mkdir -p "$profile"
    if [ "$browser" = chromium ]; then
        setsid "$program" "${root_flags[@]}" --user-data-dir="$profile" \
            --disable-background-networking --disable-component-update --disable-sync --no-first-run --disable-quic \
            --no-default-browser-check --disable-default-apps --disable-extensions --password-store=basic \
            --force-renderer-accessibility --ozone-platform=x11 --window-position=0,0 --window-size="$1,$2" \
            --app="$url" >"$work/browser.log" 2>&1 &
    else
        cat >"$profile/user.js" <<EOF
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.enabled", false);
user_pref("app.normandy.enabled", false);
user_pref("browser.safebrowsing.malware.enabled", false);
user_pref("browser.safebrowsing.phishing.enabled", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("accessibility.force_disabled", 0);
user_pref("accessibility.enable_all_cache_domains", true);
user_pref("layout.css.devPixelsPerPx", "$3");
EOF
        setsid "$program" --no-remote --new-instance --profile "$profile" --width "$1" --height "$2" "$url" \
            >"$work/browser.log" 2>&1 &
    fi
    browser_pid=$!
}

status=0
# The window's arrangement, then a phone's: Chromium's window takes a
# phone's width, Firefox's gets it by its pixels.
for layout in "wide 1024 768 1" "narrow $([ "$browser" = firefox ] && echo "360 384 2" || echo "360 640 1")"; do
    set -- $layout
    echo "=== $browser, $1 arrangement (window $2 x $3, CSS pixels, $4 screen pixels to one)"
    open_page "$2" "$3" "$4" || { status=1; stop_browser; continue; }
    timeout 120 /usr/bin/python3 "$here/table.py" --check --speed --layout "$1" || {
        status=1
        echo "the browser said:"
        tail -n 20 "$work/browser.log"
    }
    stop_browser
done
exit "$status"
