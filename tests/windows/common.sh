# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the Windows checks, which CTest runs under the Wine of Debian 13
# (Qt 6.8 makes the program aware of each monitor's DPI, per-monitor v2,
# which Wine 10 supports as Windows 10 and 11 do and Debian 12's Wine 8
# does not). Each check gets a Wine prefix of its own, a copy of the one
# that the wine_prefix fixture made, and, where it asks, a display of its
# own, so that checks run side by side; both go when the check ends.
# A check that cannot run here (no Wine) says so (need_wine) and is
# counted as skipped.
# Settings, from CTest: DORVASK_WINE_WORK (the folder of the prefixes),
# DORVASK_WINDOWS_OUT (what scripts/build-windows.sh made).
set -euo pipefail
need_wine() {
    if ! command -v wine >/dev/null || ! command -v Xvfb >/dev/null; then
        echo "dorvask-wine: no Wine or Xvfb here, skipped (scripts/windows/check.sh runs it where they are)"
        exit 0
    fi
}
export WINEDEBUG=-all WINEARCH=win64
# Wine reads the host's fonts through fontconfig; an empty configuration
# hides them, as a Windows machine has no PT Sans either.
export FONTCONFIG_FILE="$DORVASK_WINE_WORK/no-fonts.conf"
# What scripts/build-windows.sh shipped: the files of the zip, the installer.
out="${DORVASK_WINDOWS_OUT:-}"
files="$out/files"
exe="$files/dorvask.exe"
build="$out/build"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt" 2>/dev/null || true)"
IFS=. read -r major minor patch <<<"$version"
setup_exe="$out/dorvask-$version-setup.exe"
need_release() {
    local f
    for f in "$exe" "$setup_exe"; do
        [ -e "$f" ] || { echo "$f is missing: scripts/build-windows.sh makes it"; exit 1; }
    done
}

check_tmp="$(mktemp -d)"
check_xvfb=""
check_prefix=""
check_cleanup() {
    [ -z "$check_xvfb" ] || kill "$check_xvfb" 2>/dev/null || true
    if [ -n "$check_prefix" ]; then
        WINEPREFIX="$check_prefix" wineserver -k 2>/dev/null || true
        rm -rf "$check_prefix"
    fi
    rm -rf "$check_tmp"
}
trap check_cleanup EXIT

# A prefix of the check's own, as the fixture left it: Windows 10, fonts
# smoothed as Windows does, no fonts of the host's.
use_own_prefix() {  # name
    check_prefix="$DORVASK_WINE_WORK/$1"
    rm -rf "$check_prefix"
    cp -a "$DORVASK_WINE_WORK/template" "$check_prefix"
    export WINEPREFIX="$check_prefix"
}

# A display of the check's own, in Russian as our users run it (comma
# decimals in the pictures); Wine names files in the charset of the Unix
# locale, UTF-8 here, for «Дорваск.lnk».
use_own_display() {
    export XDG_RUNTIME_DIR="$check_tmp/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    . "$(dirname "${BASH_SOURCE[0]}")/../desktop/xvfb.sh"
    start_xvfb 1024x768x24 "$check_tmp" || exit 1
    check_xvfb=$xvfb_pid
    export LC_ALL=ru_RU.UTF-8
}

# Windows 11 is what Wine says it is once the build number is 22000 or more.
say_windows_11() {
    local value
    for value in CurrentBuild CurrentBuildNumber; do
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v $value /t REG_SZ /d 22000 /f >/dev/null
    done
    wineserver -w
}

# The light or dark scheme, as Settings leaves it: the per-user setting.
set_scheme() {  # light | dark
    local value=1 name
    [ "$1" = dark ] && value=0
    for name in AppsUseLightTheme SystemUsesLightTheme; do
        wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
            /v $name /t REG_DWORD /d $value /f >/dev/null
    done
    wineserver -w
}

main_window() {  # waits up to 60 s for the window «Дорваск»; prints its id
    # One search at a time: a window that Wine closes while xdotool looks at
    # it ends that search with an X error (BadWindow), and the next one
    # goes on.
    local id deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        id="$(xdotool search --onlyvisible --name '^Дорваск$' 2>/dev/null | head -n 1)" || true
        [ -z "$id" ] || { echo "$id"; return 0; }
        sleep 0.5
    done
    return 1
}
