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
# Without a display to show on, the program says so itself and exits 1.
exec "$root/build-release/app/dorvask"
