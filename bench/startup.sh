#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Start-up time (exec to first window mapped) and resident memory (300 ms
# after exec) of Dorvask beside two floors, all from the same build,
# alternating, on a private Xvfb display: an empty fixed-size Qt window
# with a menu bar, and a window of the same controls as Dorvask's with no
# logic (floor_window).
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
. "$root/tests/desktop/xvfb.sh"
start_xvfb 1024x768x24 "$tmp" >&2 || exit 1
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp"
chmod 700 "$tmp"

declare -A times mems
programs=(empty_window floor_window dorvask)
for _ in $(seq "$runs"); do
    for prog in "${programs[@]}"; do
        bin="$build/bench/$prog"; [ "$prog" = dorvask ] && bin="$build/app/dorvask"
        out="$("$probe" "$bin" 2>"$tmp/stderr")" || { cat "$tmp/stderr" >&2; exit 1; }
        read -r ms kb <<<"$out"
        times[$prog]+="$ms "; mems[$prog]+="$kb "
    done
done
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
printf 'runs: %s each, medians\n' "$runs"
printf '%-14s %10s %12s\n' program "map (ms)" "RSS (KiB)"
declare -A t m
for prog in "${programs[@]}"; do
    t[$prog]=$(echo "${times[$prog]}" | median)
    m[$prog]=$(echo "${mems[$prog]}" | median)
    printf '%-14s %10s %12s\n' "$prog" "${t[$prog]}" "${m[$prog]}"
done
for floor in empty_window floor_window; do
    awk -v td="${t[dorvask]}" -v tf="${t[$floor]}" -v md="${m[dorvask]}" -v mf="${m[$floor]}" -v f="$floor" \
        'BEGIN { printf "dorvask / %s: time %.3fx, memory %.3fx\n", f, td/tf, md/mf }'
done
