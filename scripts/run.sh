#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds a release build and starts Dorvask.
# With --web: builds the page instead, serves it on 127.0.0.1 and prints
# its address (Ctrl+C ends it).
# Usage: run.sh [--web]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"

case "${1:-}" in
    "")
        dorvask_install "${DORVASK_BUILD_PACKAGES[@]}"
        cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DDORVASK_BUILD_TESTS=OFF -DDORVASK_BUILD_BENCH=OFF >/dev/null
        cmake --build "$root/build-release" --target dorvask
        # Without a display to show on, the program says so itself and exits 1.
        exec "$root/build-release/app/dorvask"
        ;;
    --web)
        dorvask_install "${DORVASK_BUILD_PACKAGES[@]}" "${DORVASK_WEB_PACKAGES[@]}"
        cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDORVASK_BUILD_WEB=ON \
            -DDORVASK_BUILD_TESTS=OFF -DDORVASK_BUILD_BENCH=OFF >/dev/null
        cmake --build "$root/build-release" --target web
        echo "Dorvask in the browser, until Ctrl+C:"
        exec /usr/bin/python3 "$root/web/tools/serve.py" "$root/build-release/web/page" "${DORVASK_WEB_PORT:-8642}"
        ;;
    *)
        echo "usage: run.sh [--web]" >&2
        exit 2
        ;;
esac
