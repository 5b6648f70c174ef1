#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a Linux screen reader (Orca) is told about the program, through
# AT-SPI itself (Debian's Python, with its pyatspi): the program as a person
# starts it, on a private X display and a private session bus with its own
# accessibility bus, used as a person uses it (atspi_names.py says how).
# Usage: atspi_names.sh PROGRAM
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
launcher=/usr/libexec/at-spi-bus-launcher
for tool in dbus-run-session Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
[ -x "$launcher" ] || { echo "at-spi2-core's bus launcher is missing: skipped"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is missing: skipped"; exit 77; }
if [ -z "${DORVASK_IN_SESSION:-}" ]; then
    DORVASK_IN_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

tmp="$(mktemp -d)"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
. "$here/xvfb.sh"
start_xvfb 1024x768x24 "$tmp" || exit 1
pids+=("$xvfb_pid")
export XDG_RUNTIME_DIR="$tmp"
chmod 700 "$tmp"
"$launcher" --launch-immediately >/dev/null 2>&1 &
pids+=($!)
# What the program says goes into the failure's report: it is all there is
# to go on when it ends before it reaches the bus.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" >"$tmp/program.log" 2>&1 &
pids+=($!)
timeout 90 /usr/bin/python3 "$here/atspi_names.py" Dorvask || {
    echo "the program (display $DISPLAY) said:"
    cat "$tmp/program.log"
    exit 1
}
