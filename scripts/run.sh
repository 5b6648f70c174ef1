#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds a release build and starts Dorvask.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"

dorvask_install "${DORVASK_BUILD_PACKAGES[@]}"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DDORVASK_BUILD_TESTS=OFF -DDORVASK_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-release" --target dorvask

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Dorvask is built ($root/build-release/app/dorvask) but there is no display to show it on: set DISPLAY or WAYLAND_DISPLAY." >&2
    exit 1
fi
exec "$root/build-release/app/dorvask"
