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
#   3. a smoke test on a real (virtual) display, in Russian as our users
#      run it: a private Wine prefix that sees none of the host's fonts and
#      smooths fonts as Windows does, the silent installer, the program
#      started from its Start-menu shortcut with nothing to say, pictures of
#      its window (Windows 10, 11, and 11 dark) under
#      build-windows/screenshots/, and the uninstaller leaving nothing
#      behind;
#   4. the desktop switched between light and dark under the open windows,
#      as Windows switches it (tst_desktop_switch), under windows11 and
#      windowsvista;
#   5. the installer as administrators use it, one row each: /D and an
#      upgrade in place, an upgrade and an uninstall while Dorvask runs, /D
#      moving an installed copy, an upgrade that finds the install's mode, a file that cannot be written,
#      an older version over a newer (a second installer of a raised version
#      is made from the same files, with the version record of its
#      dorvask.exe stamped).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
. "$root/scripts/deps.sh"
if [ "$(. /etc/os-release && echo "$VERSION_CODENAME")" != trixie ]; then
    exec bash "$root/scripts/debian13/chroot.sh" --bind "$root" -- bash "$root/scripts/windows/test-windows.sh"
fi
dorvask_install cmake wine wine64 xvfb xdotool icoutils imagemagick binutils locales python3 nsis
# Our users' locale, which Wine takes from the environment; a locale made
# while a process runs is not seen by that process, hence the new start.
if ! locale -a | grep -qix 'ru_RU.utf8'; then
    localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
    exec bash "$0" "$@"
fi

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
echo "version record $major.$minor.0.$patch, icons 16 and 32 px, manifest for Windows 10 and 11, asInvoker"
# No builder's folder in the program: not this checkout's, not the random
# one the cached Qt was compiled in (another machine's Qt build would have
# another, and the same commit would give other bytes there).
leaked="$(strings -a "$exe" | grep -E -m3 -- "$root|/var/tmp/dorvask-qt\.|/tmp/" || true)"
[ -z "$leaked" ] || { echo "dorvask.exe names a builder's folder:"; echo "$leaked"; exit 1; }

echo "--- the third-party notices name every library that dorvask.exe carries"
# A library is known by what only its code puts into a program; the notices
# must name it, and where that gives its version, list it with that version.
notices="$out/files/THIRD-PARTY-NOTICES.txt"
contents="$(tr -d '\r' <"$notices" | sed -n '/^Contents:/,/^=====/p')"
strings -a "$exe" >"$res/strings"
carried=()
while IFS='|' read -r named pattern version_from; do
    line="$(grep -E -m1 -- "$pattern" "$res/strings" || true)"
    [ -n "$line" ] || continue
    carried+=("$named")
    grep -qiF -- "$named" "$notices" || { echo "dorvask.exe carries $named, the notices do not name it"; exit 1; }
    if [ -n "$version_from" ]; then
        v="$(sed -nE "s/$version_from/\1/p" <<<"$line")"
        grep -i -- "$named" <<<"$contents" | grep -qE -- "[ (]${v//./\\.}([^0-9.]|\$)" \
            || { echo "dorvask.exe carries $named $v, the notices name another version"; exit 1; }
    fi
done <<'TABLE'
Qt (qtbase|^Qt [0-9.]+ \(|^Qt ([0-9.]+) .*
zlib|^ ?deflate [0-9.]+ Copyright|^ ?deflate ([0-9.]+) Copyright.*
LibPNG|^ ?libpng version [0-9.]+|^ ?libpng version ([0-9.]+).*
Freetype|^FREETYPE_PROPERTIES$|
HarfBuzz|^harfbuzz $|
PCRE2|PCRE2_USE_OFFSET_LIMIT|
mingw-w64|^Mingw-w64 runtime failure|
winpthreads|mingw-w64-libraries/winpthreads/|
libstdc++|^basic_string::_M_|
TABLE
for must in zlib LibPNG mingw-w64 libstdc++; do
    printf '%s\n' "${carried[@]}" | grep -qxF "$must" || { echo "$must was not found in dorvask.exe: the table is out of date"; exit 1; }
done
echo "named in THIRD-PARTY-NOTICES.txt: ${carried[*]}"
rm -rf "$res"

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
# Russian, as our users run it (comma decimals in the pictures); Wine names
# files in the charset of the Unix locale, UTF-8 here, for «Дорваск.lnk».
export LC_ALL=ru_RU.UTF-8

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
# from which Qt would read its name (its status text in the language of the
# locale).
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
    said="$(grep -v '^qt.qpa.screen: "Unable to open monitor interface to .*DISPLAY1:" ".*"$' "$heard" || true)"
    [ "$said" = "style: ${style[$windows]}" ] \
        || { echo "Windows $windows: Qt had something to say, or took another style than ${style[$windows]}:"; cat "$heard"; exit 1; }
    echo "Windows $windows: style ${style[$windows]}, nothing said"
done

# Windows 11 dark, as Settings leaves it: the per-user setting, read at start.
set_scheme() {  # light | dark
    local value=1
    [ "$1" = dark ] && value=0
    for name in AppsUseLightTheme SystemUsesLightTheme; do
        wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
            /v $name /t REG_DWORD /d $value /f >/dev/null
    done
}
set_scheme dark
wineserver -w
wine start /unix "$shortcut"
window="$(timeout 60 xdotool search --sync --onlyvisible --name '^Дорваск$' | head -n 1)" \
    || { echo "Windows 11 dark: the window did not appear within 60 s"; exit 1; }
sleep 2
import -window "$window" "$out/screenshots/windows-11-dark.png"
echo "Windows 11 dark: $out/screenshots/windows-11-dark.png"
wineserver -k
wineserver -w

echo "--- the desktop switches between light and dark under the open windows"
# Started light and started dark under windows11, each switched to the
# other scheme and back; under windowsvista, which keeps the light palette
# whatever the setting, the switch must change nothing.
switch_log="$out/desktop-switch"
rm -rf "$switch_log"
mkdir -p "$switch_log"
# (Windows' contrast themes are not tried here: Wine has no
# SPI_SETHIGHCONTRAST, so none can be turned on; on a real Windows,
# DORVASK_DESKTOP_SWITCH=contrast has the test turn High Contrast Black on.)
for run in windows11-light windows11-dark windowsvista-dark; do
    style="${run%-*}"
    set_scheme "${run#*-}"
    wineserver -w
    stays_light=0
    [ "$style" = windowsvista ] && stays_light=1
    log="$switch_log/$run.txt"
    DORVASK_DESKTOP_STAYS_LIGHT=$stays_light DORVASK_TEST_PICTURES="$(winepath -w "$switch_log")" \
        timeout 120 wine "$build/tst_desktop_switch.exe" -style "$style" -o "$(winepath -w "$log"),txt" \
        || { echo "$run: the desktop switch test failed:"; cat "$log"; exit 1; }
    wineserver -w
    grep -q '^Totals: .* 0 failed' "$log" || { echo "$run:"; cat "$log"; exit 1; }
    grep '^QINFO' "$log" | sed "s/^/$run: /"
done
set_scheme light
wineserver -w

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

echo "--- the installer: /D, upgrades, a running Dorvask"
# A second installer of a raised version, from the same files: its
# dorvask.exe is a copy with the version record stamped, so that what an
# upgrade left on disk can be told apart and its version read back.
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
newer="$major.$minor.$((patch + 1))"
newer_files="$tmp/newer/files"
mkdir -p "$newer_files"
cp "$out/files/"* "$newer_files/"
python3 "$root/scripts/windows/stamp-version.py" "$out/files/dorvask.exe" "$newer_files/dorvask.exe" "$version" "$newer"
SOURCE_DATE_EPOCH="$(cache_value DORVASK_SOURCE_DATE_EPOCH)" bash "$root/scripts/windows/make-installer.sh" \
    "$newer_files" "$newer" "$(sed -n 's/^#define DORVASK_VENDOR "\(.*\)"$/\1/p' "$build/generated/dorvask_config.h")" \
    "$(cache_value DORVASK_SOURCE_URL)" "$tmp/newer/dorvask-$newer-setup.exe" >/dev/null
declare -A setup=(["$version"]="$out/dorvask-$version-setup.exe" ["$newer"]="$tmp/newer/dorvask-$newer-setup.exe")
declare -A payload=(["$version"]="$out/files/dorvask.exe" ["$newer"]="$newer_files/dorvask.exe")

wine_user="$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')"
declare -A key=([CurrentUser]='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorvask'
                [AllUsers]='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorvask')
declare -A default_dir=([CurrentUser]="$WINEPREFIX/drive_c/users/$wine_user/AppData/Local/Programs/Dorvask"
                        [AllUsers]="$WINEPREFIX/drive_c/Program Files/Dorvask")
declare -A menu_dir=([CurrentUser]="$WINEPREFIX/drive_c/users/$wine_user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
                     [AllUsers]="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs")
tools_dir="$WINEPREFIX/drive_c/Tools/Dorvask"

entry() {  # mode value
    wine reg query "${key[$1]}" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_SZ *//p"
}
record_of() {  # dorvask.exe: its version record's FileVersion, as 1.0.2
    wrestool -x --raw -t 16 "$1" | strings -el | grep -A1 -x FileVersion | tail -n 1 | sed 's/\.0\./\./'
}
unix_dir() { realpath -m "$(winepath -u "$1" 2>/dev/null)"; }
fail() { echo "installer, $row: $*"; exit 1; }
run_setup() {  # expected-status version arguments...
    local expected="$1" v="$2" status=0
    shift 2
    timeout 120 wine "${setup[$v]}" "$@" || status=$?
    [ "$status" = "$expected" ] || fail "setup $v $* exited with $status, not $expected"
}
start_dorvask() {  # folder
    wine "$1/dorvask.exe" >/dev/null 2>&1 &
    timeout 60 xdotool search --sync --onlyvisible --name '^Дорваск$' >/dev/null \
        || fail "Dorvask did not start from $1"
}
stop_dorvask() { wineserver -k; wineserver -w; }
# What an install of VERSION in MODE left, and nothing else: the program of
# that version in FOLDER, one entry that says so, the shortcut.
expect_install() {  # mode version folder
    local mode="$1" v="$2" dir="$3" other=AllUsers
    [ "$mode" = AllUsers ] && other=CurrentUser
    cmp -s "$dir/dorvask.exe" "${payload[$v]}" || fail "$dir/dorvask.exe is not the program of $v"
    [ "$(record_of "$dir/dorvask.exe")" = "$v" ] || fail "the version record on disk is not $v"
    [ "$(entry "$mode" DisplayVersion)" = "$v" ] || fail "Apps & features says '$(entry "$mode" DisplayVersion)', not $v"
    [ "$(unix_dir "$(entry "$mode" InstallLocation)")" = "$(realpath -m "$dir")" ] \
        || fail "the entry points at '$(entry "$mode" InstallLocation)', not at $dir"
    [ -z "$(entry "$other" DisplayName)" ] || fail "a second entry, for $other"
    [ -e "${menu_dir[$mode]}/Дорваск.lnk" ] || fail "no Start-menu shortcut"
    for d in "${default_dir[@]}" "$tools_dir"; do
        [ "$d" = "$dir" ] || [ ! -e "$d/dorvask.exe" ] || fail "a second copy in $d"
    done
}
clean_slate() {
    local m
    stop_dorvask
    for m in CurrentUser AllUsers; do
        wine reg delete "${key[$m]}" /f >/dev/null 2>&1 || true
        rm -f "${menu_dir[$m]}/Дорваск.lnk"
    done
    rm -rf "${default_dir[@]}" "$tools_dir"
    wineserver -w
}

t0=$SECONDS
for mode in CurrentUser AllUsers; do
    row="$mode: /D, then an upgrade in place"
    clean_slate
    run_setup 0 "$version" /S /$mode '/D=C:\Tools\Dorvask'
    expect_install $mode "$version" "$tools_dir"
    run_setup 0 "$newer" /S /$mode
    expect_install $mode "$newer" "$tools_dir"
    echo "ok: $row"

    row="$mode: an upgrade while Dorvask runs"
    clean_slate
    run_setup 0 "$version" /S /$mode
    start_dorvask "${default_dir[$mode]}"
    run_setup 3 "$newer" /S /$mode
    expect_install $mode "$version" "${default_dir[$mode]}"
    stop_dorvask
    run_setup 0 "$newer" /S /$mode
    expect_install $mode "$newer" "${default_dir[$mode]}"
    echo "ok: $row"

    row="$mode: an uninstall while Dorvask runs"
    clean_slate
    run_setup 0 "$version" /S /$mode
    dir="${default_dir[$mode]}"
    start_dorvask "$dir"
    # _?= runs the uninstaller in place and gives its exit code; started
    # without it, it hands over to a copy of itself and exits at once. It
    # must come last and unquoted, as Windows' command interpreter passes it
    # and Wine's own start does not (it quotes a folder with a blank).
    printf '"%s\\uninstall.exe" /S _?=%s\r\nexit /b %%errorlevel%%\r\n' \
        "$(winepath -w "$dir")" "$(winepath -w "$dir")" >"$WINEPREFIX/drive_c/uninstall-here.bat"
    status=0
    timeout 120 wine cmd /c 'C:\uninstall-here.bat' >/dev/null || status=$?
    [ "$status" = 3 ] || fail "the uninstaller exited with $status, not 3"
    expect_install $mode "$version" "$dir"
    [ -e "$dir/uninstall.exe" ] || fail "the uninstaller is gone"
    stop_dorvask
    wine "$dir/uninstall.exe" /S
    for _ in $(seq 60); do [ -e "$dir" ] || break; sleep 0.5; done
    [ ! -e "$dir" ] && [ -z "$(entry $mode DisplayName)" ] && [ ! -e "${menu_dir[$mode]}/Дорваск.lnk" ] \
        || fail "the uninstall once Dorvask was closed left something behind"
    echo "ok: $row"
done

row="/D moves an installed copy"
clean_slate
run_setup 0 "$version" /S /CurrentUser
run_setup 0 "$newer" /S /CurrentUser '/D=C:\Tools\Dorvask'
expect_install CurrentUser "$newer" "$tools_dir"
[ ! -e "${default_dir[CurrentUser]}" ] || fail "the old folder is still there"
echo "ok: $row"

row="an upgrade without a mode finds the install's"
clean_slate
run_setup 0 "$version" /S /CurrentUser
run_setup 0 "$newer" /S
expect_install CurrentUser "$newer" "${default_dir[CurrentUser]}"
echo "ok: $row"

row="a file that cannot be written"
clean_slate
run_setup 0 "$version" /S /CurrentUser
dir="${default_dir[CurrentUser]}"
rm "$dir/README.txt"
mkdir "$dir/README.txt"  # a folder where the upgrade must write a file
run_setup 2 "$newer" /S /CurrentUser
[ -z "$(entry CurrentUser DisplayVersion)" ] || fail "a version is recorded after an upgrade that stopped half-way"
rmdir "$dir/README.txt"
run_setup 0 "$newer" /S /CurrentUser
expect_install CurrentUser "$newer" "$dir"
echo "ok: $row"

row="an older version over a newer"
clean_slate
run_setup 0 "$newer" /S /AllUsers
run_setup 0 "$version" /S /AllUsers
expect_install AllUsers "$version" "${default_dir[AllUsers]}"
echo "ok: $row"
clean_slate
echo "the installer rows took $((SECONDS - t0)) s"
