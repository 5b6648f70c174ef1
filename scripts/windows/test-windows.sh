#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Tests what scripts/build-windows.sh made, under the Wine of Debian 13 (on
# any other Debian in a fresh Debian 13 system, as the build): Qt 6.8 makes
# the program aware of each monitor's DPI (per-monitor v2), which Wine 10
# supports as Windows 10 and 11 do and Debian 12's Wine 8 does not.
#   1. the Qt Test suites built for Windows, offscreen, under a point and a
#      comma locale, as on Linux;
#   2. the version record, the icon and the manifest inside dorvask.exe;
#   3. a smoke test on a real (virtual) display: a private Wine prefix that
#      sees none of the host's fonts and smooths fonts as Windows does, the
#      silent installer, the program started from its Start-menu shortcut
#      with nothing to say, a picture of its window under
#      build-windows/screenshots/, and the uninstaller leaving nothing
#      behind.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
. "$root/scripts/deps.sh"
if [ "$(. /etc/os-release && echo "$VERSION_CODENAME")" != trixie ]; then
    exec bash "$root/scripts/debian13/chroot.sh" --bind "$root" -- bash "$root/scripts/windows/test-windows.sh"
fi
dorvask_install cmake wine wine64 xvfb xdotool icoutils imagemagick binutils

out="$root/build-windows"
build="$out/build"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
IFS=. read -r major minor patch <<<"$version"
export WINEDEBUG=-all WINEARCH=win64
# Wine reads the host's fonts through fontconfig; an empty configuration
# hides them, as a Windows machine has no PT Sans either.
fonts_hidden="$out/no-fonts.conf"
printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig></fontconfig>\n' >"$fonts_hidden"
export FONTCONFIG_FILE="$fonts_hidden"

new_prefix() {
    rm -rf "$1"
    WINEPREFIX="$1" wineboot -i >/dev/null 2>&1 || true
    WINEPREFIX="$1" wineserver -w
}

# The smoke test's prefix is made while the suites run in theirs.
new_prefix "$out/wine-smoke" &
smoke_prefix=$!

echo "--- the test suites under Wine"
export WINEPREFIX="$out/wine-tests"
new_prefix "$WINEPREFIX"
rm -rf "$build/tests/logs"
mkdir -p "$build/tests/logs"
if ! (cd "$build" && ctest --timeout 300); then
    for log in "$build"/tests/logs/*.txt; do
        grep -q '^FAIL\|^QFATAL' "$log" && { echo "=== $(basename "$log")"; cat "$log"; }
    done
    exit 1
fi
# The suites ran on the Qt that the build was made with: the version in the
# name of its folder, which the program carries too.
qt_version="$(sed -n 's|^Qt6_DIR:PATH=.*/qt-\([0-9.]*\)+.*|\1|p' "$build/CMakeCache.txt")"
grep -q "QINFO  : TestMainWindow::runsOnTheQtItWasBuiltWith() Qt $qt_version, style" \
    "$build/tests/logs/tst_main_window_comma.txt" || { echo "the suites did not run on Qt $qt_version"; exit 1; }
grep -q "style windows11" "$build/tests/logs/tst_main_window_windows11.txt" \
    && grep -q "style windowsvista" "$build/tests/logs/tst_main_window_windowsvista.txt" \
    || { echo "the suites did not run in both Windows styles"; exit 1; }
strings -a "$out/files/dorvask.exe" | grep -c "^Qt $qt_version (.*static" >/dev/null \
    || { echo "dorvask.exe does not carry Qt $qt_version"; exit 1; }
echo "the suites ran on Qt $qt_version, in both Windows styles"

echo "--- the version record and the icon"
exe="$out/files/dorvask.exe"
res="$(mktemp -d)"
wrestool -x --raw -t 16 "$exe" >"$res/version"
for field in FileVersion ProductVersion; do
    strings -el "$res/version" | grep -A1 -x "$field" | tail -n 1 | grep -qx "$major.$minor.0.$patch" \
        || { echo "$field is not $major.$minor.0.$patch"; exit 1; }
done
wrestool -x -t 14 "$exe" >"$res/icons.ico"
icotool -l "$res/icons.ico" | tee "$res/icons"
grep -q -- '--width=16 --height=16' "$res/icons" && grep -q -- '--width=32 --height=32' "$res/icons" \
    || { echo "the icon group lacks the 16 or 32 pixel picture"; exit 1; }
# The manifest: made for Windows 10 and 11 (one id for both), run with the
# user's own rights; the DPI awareness is left to Qt.
wrestool -l "$exe" | grep -q -- '--type=24 --name=1 ' || { echo "dorvask.exe carries no manifest"; exit 1; }
wrestool -x --raw -t 24 -n 1 "$exe" >"$res/manifest.xml"
grep -q 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' "$res/manifest.xml" \
    && grep -q 'requestedExecutionLevel level="asInvoker"' "$res/manifest.xml" \
    && ! grep -qi 'dpiAware' "$res/manifest.xml" \
    || { echo "the manifest is not as it should be:"; cat "$res/manifest.xml"; exit 1; }
rm -rf "$res"
echo "version record $major.$minor.0.$patch, icons 16 and 32 px, manifest for Windows 10 and 11, asInvoker"

echo "--- smoke test: install, start from the shortcut, uninstall"
tmp="$(mktemp -d)"
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WINEPREFIX="$out/wine-smoke"
wait $smoke_prefix
fonts_dir="$WINEPREFIX/drive_c/windows/Fonts"
[ -z "$(ls -A "$fonts_dir" 2>/dev/null)" ] || { echo "the prefix's Fonts folder is not empty"; exit 1; }
# Windows smooths the edges of letters (ClearType) unless told otherwise;
# Wine does so only when the prefix says so, and without it PT Sans' 3
# reads as a 5.
wine reg add 'HKCU\Control Panel\Desktop' /v FontSmoothing /t REG_SZ /d 2 /f >/dev/null
wine reg add 'HKCU\Control Panel\Desktop' /v FontSmoothingType /t REG_DWORD /d 2 /f >/dev/null
wineserver -w
xvfb=""
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    WINEPREFIX="$out/wine-smoke" wineserver -k 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$tmp/display")"
# Wine names files in the charset of the Unix locale: it must be UTF-8 here
# for «Дорваск.lnk» (Russian decimals are the test suites' business).
export LC_ALL=C.UTF-8

wine "$out/dorvask-$version-setup.exe" /S
wineserver -w
shortcut="$(find "$WINEPREFIX/drive_c" -name 'Дорваск.lnk' | head -n 1)"
[ -n "$shortcut" ] || { echo "no Start-menu shortcut «Дорваск»"; exit 1; }
install_dir="$(find "$WINEPREFIX/drive_c" -name dorvask.exe -path '*Dorvask*' -printf '%h\n' | head -n 1)"
[ -n "$install_dir" ] || { echo "dorvask.exe was not installed"; exit 1; }
echo "installed into ${install_dir#$WINEPREFIX/}, shortcut ${shortcut#$WINEPREFIX/}"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorvask' /v DisplayVersion 2>/dev/null \
    | tr -d '\r' | grep -q "$version" \
    || wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorvask' /v DisplayVersion 2>/dev/null \
    | tr -d '\r' | grep -q "$version" \
    || { echo "no Apps & features entry with version $version"; exit 1; }

# Started as a person starts it, through the shortcut, on Windows 10 and on
# Windows 11 (what Wine says it is once the build number is 22000 or more),
# where Qt takes another style. Then the same start in start_probe, which
# writes down what Qt says: under Wine the program's own output reaches no
# one. Qt has nothing to say, about DPI awareness or anything else, but for
# one line of Wine's making: Wine has no device interface for a monitor,
# from which Qt would read its name.
mkdir -p "$out/screenshots"
wine winecfg /v win10 >/dev/null 2>&1  # a new prefix says Windows 7
wineserver -w
declare -A style=([10]=windowsvista [11]=windows11)
for windows in 10 11; do
    if [ "$windows" = 11 ]; then
        for value in CurrentBuild CurrentBuildNumber; do
            wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v $value /t REG_SZ /d 22000 /f >/dev/null
        done
        wineserver -w
    fi
    wine start /unix "$shortcut"
    window="$(timeout 60 xdotool search --sync --onlyvisible --name '^Дорваск$' | head -n 1)" \
        || { echo "Windows $windows: the window «Дорваск» did not appear within 60 s"; exit 1; }
    sleep 2
    import -window "$window" "$out/screenshots/windows-$windows.png"
    echo "Windows $windows: window $window shown, $out/screenshots/windows-$windows.png"
    wineserver -k
    wineserver -w

    heard="$tmp/heard-$windows.txt"
    timeout 60 wine "$build/start_probe.exe" "$(winepath -w "$heard")" || true
    wineserver -w
    said="$(grep -v '^qt.qpa.screen: "Unable to open monitor interface to .*DISPLAY1:" "Success."$' "$heard" || true)"
    [ "$said" = "style: ${style[$windows]}" ] \
        || { echo "Windows $windows: Qt had something to say, or took another style than ${style[$windows]}:"; cat "$heard"; exit 1; }
    echo "Windows $windows: style ${style[$windows]}, nothing said"
done

uninstaller="$install_dir/uninstall.exe"
[ -e "$uninstaller" ] || { echo "no uninstaller"; exit 1; }
wine "$uninstaller" /S
for _ in $(seq 60); do [ -e "$install_dir" ] || break; sleep 1; done
wineserver -w
[ ! -e "$install_dir" ] || { echo "the uninstaller left $install_dir behind:"; ls -la "$install_dir"; exit 1; }
[ ! -e "$shortcut" ] || { echo "the uninstaller left the shortcut behind"; exit 1; }
! wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorvask' >/dev/null 2>&1 \
    || { echo "the uninstaller left the Apps & features entry behind"; exit 1; }
echo "uninstalled: the install folder, the shortcut and the entry are gone"

# The same for the current user alone, as a person without administrator
# rights installs it: into the user's own programs folder.
wine "$out/dorvask-$version-setup.exe" /S /CurrentUser
wineserver -w
user_dir="$(find "$WINEPREFIX/drive_c/users" -name dorvask.exe -path '*Programs/Dorvask*' -printf '%h\n' | head -n 1)"
[ -n "$user_dir" ] || { echo "/CurrentUser did not install into the user's programs folder"; exit 1; }
user_shortcut="$(find "$WINEPREFIX/drive_c/users" -name 'Дорваск.lnk' | head -n 1)"
[ -n "$user_shortcut" ] || { echo "/CurrentUser made no Start-menu shortcut of the user's"; exit 1; }
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorvask' /v DisplayVersion 2>/dev/null \
    | tr -d '\r' | grep -q "$version" || { echo "no Apps & features entry of the user's"; exit 1; }
wine "$user_dir/uninstall.exe" /S
for _ in $(seq 60); do [ -e "$user_dir" ] || break; sleep 1; done
wineserver -w
[ ! -e "$user_dir" ] && [ ! -e "$user_shortcut" ] \
    && ! wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorvask' >/dev/null 2>&1 \
    || { echo "the uninstaller left the user's install behind"; exit 1; }
echo "per user: installed into ${user_dir#$WINEPREFIX/} and uninstalled again"
