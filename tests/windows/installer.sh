#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The installer as administrators use it, one row a check, each in a prefix
# of its own, with the installer of the next version that newer-installer.sh
# made:
#   d-then-upgrade MODE         /D, then an upgrade in place
#   upgrade-while-running MODE  an upgrade while Dorvask runs: exit 3,
#                               nothing changed; once it is closed, upgraded
#   uninstall-while-running MODE  the same for the uninstaller
#   d-moves                     /D moves an installed copy
#   finds-mode                  an upgrade without a mode finds the install's
#   unwritable                  a file, then the uninstaller, that cannot be
#                               written: exit 2, no version recorded, the
#                               next run repairs it
#   older-over-newer            an older version over a newer
# MODE is CurrentUser or AllUsers.
# Usage: installer.sh ROW [MODE]
. "$(dirname "$0")/common.sh"
need_wine
need_release
row="$*"
use_own_prefix "installer-${row// /-}"
use_own_display

newer="$major.$minor.$((patch + 1))"
declare -A setup=(["$version"]="$setup_exe" ["$newer"]="$DORVASK_WINE_WORK/newer/dorvask-$newer-setup.exe")
declare -A payload=(["$version"]="$exe" ["$newer"]="$DORVASK_WINE_WORK/newer/files/dorvask.exe")
[ -e "${setup[$newer]}" ] || { echo "no installer of $newer: newer-installer.sh makes it"; exit 1; }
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
    main_window >/dev/null || fail "Dorvask did not start from $1"
}
stop_dorvask() { wineserver -k; wineserver -w; }
# What an install of VERSION in MODE left, and nothing else: the program of
# that version in FOLDER, one entry that says so, the shortcut.
expect_install() {  # mode version folder
    local mode="$1" v="$2" dir="$3" other=AllUsers d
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

mode="${2:-}"
case "$1" in
    d-then-upgrade)
        run_setup 0 "$version" /S /$mode '/D=C:\Tools\Dorvask'
        expect_install $mode "$version" "$tools_dir"
        run_setup 0 "$newer" /S /$mode
        expect_install $mode "$newer" "$tools_dir"
        ;;
    upgrade-while-running)
        run_setup 0 "$version" /S /$mode
        start_dorvask "${default_dir[$mode]}"
        run_setup 3 "$newer" /S /$mode
        expect_install $mode "$version" "${default_dir[$mode]}"
        stop_dorvask
        run_setup 0 "$newer" /S /$mode
        expect_install $mode "$newer" "${default_dir[$mode]}"
        ;;
    uninstall-while-running)
        run_setup 0 "$version" /S /$mode
        dir="${default_dir[$mode]}"
        start_dorvask "$dir"
        # _?= runs the uninstaller in place and gives its exit code; started
        # without it, it hands over to a copy of itself and exits at once. It
        # must come last and unquoted, as Windows' command interpreter passes
        # it and Wine's own start does not (it quotes a folder with a blank).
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
        ;;
    d-moves)
        run_setup 0 "$version" /S /CurrentUser
        run_setup 0 "$newer" /S /CurrentUser '/D=C:\Tools\Dorvask'
        expect_install CurrentUser "$newer" "$tools_dir"
        [ ! -e "${default_dir[CurrentUser]}" ] || fail "the old folder is still there"
        ;;
    finds-mode)
        run_setup 0 "$version" /S /CurrentUser
        run_setup 0 "$newer" /S
        expect_install CurrentUser "$newer" "${default_dir[CurrentUser]}"
        ;;
    unwritable)
        run_setup 0 "$version" /S /CurrentUser
        dir="${default_dir[CurrentUser]}"
        rm "$dir/README.txt"
        mkdir "$dir/README.txt"  # a folder where the upgrade must write a file
        run_setup 2 "$newer" /S /CurrentUser
        [ -z "$(entry CurrentUser DisplayVersion)" ] || fail "a version is recorded after an upgrade that stopped half-way"
        rmdir "$dir/README.txt"
        run_setup 0 "$newer" /S /CurrentUser
        expect_install CurrentUser "$newer" "$dir"
        # The uninstaller is written by the installer itself, not copied:
        # its failure is caught on its own.
        rm "$dir/uninstall.exe"
        mkdir "$dir/uninstall.exe"
        run_setup 2 "$newer" /S /CurrentUser
        [ -z "$(entry CurrentUser DisplayVersion)" ] || fail "a version is recorded after an install whose uninstaller could not be written"
        rmdir "$dir/uninstall.exe"
        run_setup 0 "$newer" /S /CurrentUser
        expect_install CurrentUser "$newer" "$dir"
        ;;
    older-over-newer)
        run_setup 0 "$newer" /S /AllUsers
        run_setup 0 "$version" /S /AllUsers
        expect_install AllUsers "$version" "${default_dir[AllUsers]}"
        ;;
    *) echo "installer.sh: no row $row"; exit 2 ;;
esac
stop_dorvask
echo "ok: $row"
