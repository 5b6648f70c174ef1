#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds what was just built a second time, as another builder would, and
# compares the two byte for byte: from the same commit (the work tree's
# tracked files, as `git archive` gives them), in another folder, at least a
# minute after the first build, as another user (nobody), under umask 002,
# another time zone and a Russian locale, and with the compiler cache off.
# On a difference it prints diffoscope's report and fails.
#   deb:     the Debian package in FIRST (a build folder of scripts/test.sh)
#   windows: dorvask.exe, the zip and the installer in FIRST (build-windows/),
#            on Debian 13 as scripts/build-windows.sh runs
# Usage: rebuild-and-compare.sh deb|windows FIRST
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"
kind="$1"
first="$(realpath -e "$2")"

case "$kind" in
    deb) artefacts=("$(cd "$first" && ls dorvask_*.deb | head -n 1)") ;;
    windows) artefacts=(files/dorvask.exe "$(cd "$first" && ls dorvask-*-windows-x86_64.zip)"
                        "$(cd "$first" && ls dorvask-*-setup.exe)") ;;
    *) echo "usage: rebuild-and-compare.sh deb|windows FIRST" >&2; exit 2 ;;
esac

dorvask_install git locales diffoscope-minimal util-linux
# The Russian locale, as the program's own users have it.
locale -a | grep -qix 'ru_RU.utf8' || localedef -i ru_RU -f UTF-8 ru_RU.UTF-8

work="$(mktemp -d /var/tmp/dorvask-again.XXXXXX)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
tree="$work/somewhere/else/dorvask"
mkdir -p "$tree" "$work/home"
# The commit, with the work tree's changes to tracked files if there are any.
snapshot="$(git -C "$root" -c user.name=dorvask -c user.email=dorvask@localhost stash create)"
git -C "$root" archive --format=tar "${snapshot:-HEAD}" | tar -x -C "$tree"
chown -R nobody:nogroup "$tree" "$work/home"

# A minute at least after the first build finished.
newest=0
for a in "${artefacts[@]}"; do
    t="$(stat -c %Y "$first/$a")"
    [ "$t" -gt "$newest" ] && newest=$t
done
wait_for=$((newest + 61 - $(date +%s)))
[ "$wait_for" -le 0 ] || { echo "waiting ${wait_for} s, to build a minute after the first"; sleep "$wait_for"; }

case "$kind" in
    deb) build='cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
                    -DDORVASK_BUILD_TESTS=OFF -DDORVASK_BUILD_BENCH=OFF >/dev/null
                cmake --build build >/dev/null
                cd build && cpack -G DEB >/dev/null'
         second="$tree/build" ;;
    windows) build='DORVASK_WINDOWS_TESTS=OFF bash scripts/build-windows.sh >/dev/null'
             second="$tree/build-windows" ;;
esac
echo "building again in $tree, as nobody, umask 002, TZ=Pacific/Kiritimati, LC_ALL=ru_RU.UTF-8, no compiler cache"
t0=$SECONDS
(
    cd "$tree"
    umask 002
    exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env -u CMAKE_C_COMPILER_LAUNCHER -u CMAKE_CXX_COMPILER_LAUNCHER -u CCACHE_DIR -u CCACHE_BASEDIR \
            HOME="$work/home" USER=nobody LOGNAME=nobody \
            TZ=Pacific/Kiritimati LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 CCACHE_DISABLE=1 \
        bash -euo pipefail -c "$build"
)
echo "built again in $((SECONDS - t0)) s"

different=0
for a in "${artefacts[@]}"; do
    if cmp -s "$first/$a" "$second/$a"; then
        echo "same bytes: $a ($(sha256sum <"$first/$a" | cut -c1-16))"
    else
        echo "DIFFERENT: $a"
        diffoscope --text - "$first/$a" "$second/$a" | head -n 200 || true
        different=1
    fi
done
[ "$different" -eq 0 ] || { echo "two builds of one commit differ"; exit 1; }
