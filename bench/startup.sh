#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Start-up time (exec to first window mapped) and resident memory (300 ms
# after exec) of Dorvask beside an empty fixed-size Qt window with a menu
# bar, both from the same build, alternating, on a private Xvfb display.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-15}"
probe="$build/bench/startup_probe"

tmp="$(mktemp -d)"
xvfb_pid=""
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$tmp"' EXIT
# The tests' own private display (it sets DISPLAY).
. "$root/tests/xvfb.sh"
start_xvfb 1024x768x24 "$tmp" >&2 || exit 1
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp"
chmod 700 "$tmp"

declare -A times mems
for _ in $(seq "$runs"); do
    for prog in empty_window dorvask; do
        bin="$build/bench/empty_window"; [ "$prog" = dorvask ] && bin="$build/app/dorvask"
        out="$("$probe" "$bin" 2>"$tmp/stderr")" || { cat "$tmp/stderr" >&2; exit 1; }
        read -r ms kb <<<"$out"
        times[$prog]+="$ms "; mems[$prog]+="$kb "
    done
done
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
te=$(echo "${times[empty_window]}" | median); td=$(echo "${times[dorvask]}" | median)
me=$(echo "${mems[empty_window]}" | median); md=$(echo "${mems[dorvask]}" | median)
printf 'runs: %s each, medians\n' "$runs"
printf '%-14s %10s %12s\n' program "map (ms)" "RSS (KiB)"
printf '%-14s %10s %12s\n' empty_window "$te" "$me" dorvask "$td" "$md"
awk -v td="$td" -v te="$te" -v md="$md" -v me="$me" \
    'BEGIN { printf "dorvask / empty: time %.2fx, memory %.2fx\n", td/te, md/me }'
