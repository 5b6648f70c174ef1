#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a Linux screen reader (Orca) is told about the main window, through
# AT-SPI itself (Debian's Python, with its pyatspi): the program as a
# person starts it, on a private X
# display and a private session bus with its own accessibility bus. Every
# group is heard by its own title, a group inside a group too, and the typed
# field inside each editable list by that list's name.
# Usage: atspi_names.sh PROGRAM
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
launcher=/usr/libexec/at-spi-bus-launcher
if ! command -v dbus-run-session Xvfb >/dev/null || [ ! -x "$launcher" ] || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "needs Xvfb, D-Bus, at-spi2-core and python3-pyatspi: skipped"
    exit 77
fi
if [ -z "${DORVASK_IN_SESSION:-}" ]; then
    DORVASK_IN_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

tmp="$(mktemp -d)"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { echo "Xvfb gave no display within 10 s"; exit 1; }
export DISPLAY=":$(head -n 1 "$tmp/display")" XDG_RUNTIME_DIR="$tmp"
chmod 700 "$tmp"
"$launcher" --launch-immediately >/dev/null 2>&1 &
pids+=($!)
# What the program says goes into the failure's report: it is all there is
# to go on when it ends before it reaches the bus.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" >"$tmp/program.log" 2>&1 &
pids+=($!)
tree="$tmp/tree.txt"
timeout 60 /usr/bin/python3 "$here/atspi_names.py" Dorvask >"$tree" || {
    cat "$tree"
    echo "the program (display $DISPLAY) said:"
    cat "$tmp/program.log"
    exit 1
}
cat "$tree"

failed=0
expect() {  # what, then an awk program that prints something when it holds
    [ -n "$(awk "$2" "$tree")" ] || { echo "not heard: $1"; failed=1; }
}
depth='{ match($0, /^ */); d = RLENGTH }'
expect 'the group «Ведущее колесо» inside the group «Задано»' \
    "$depth"' /^ *panel "Задано"$/ { outer = d; next } outer != "" && d <= outer { outer = "" }
     outer != "" && /^ *panel "Ведущее колесо"$/ { print }'
expect 'the typed field of the given value by its list'"'"'s name' '/^ *text "Частота педалирования, об\/мин"$/'
expect 'the typed field of the chainring by its list'"'"'s name' '/^ *text "Число зубьев ведущей звезды"$/'
[ "$(grep -c '^ *panel "Задано"$' "$tree")" -le 1 ] || { echo "a group inside «Задано» is heard as «Задано»"; failed=1; }
nameless="$(grep -E '^ *(panel|text|radio button|combo box) ""$' "$tree" | grep -v '^ *panel ""$' || true)"
[ -z "$nameless" ] || { echo "heard without a name:"; echo "$nameless"; failed=1; }
exit "$failed"
