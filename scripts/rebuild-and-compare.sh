#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds what was just built a second time, as another builder would, and
# compares the two byte for byte: from the same commit (with the work
# tree's changes to tracked files, if any), with scripts/release.sh from a
# clean checkout in another folder, at least a minute after the first build,
# as another user (nobody), under umask 002, another time zone and a Russian
# locale, and with the compiler cache off. On a difference it prints
# diffoscope's report and fails.
#   deb:     the Debian package in FIRST (a build folder of scripts/test.sh)
#   windows: the zip (and the dorvask.exe in it) and the installer in FIRST
#            (build-windows/), on Debian 13 as scripts/build-windows.sh runs
#   web:     the page's zip in FIRST (a build folder of scripts/test.sh)
# Usage: rebuild-and-compare.sh deb|windows|web FIRST
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"
kind="$1"
first="$(realpath -e "$2")"

case "$kind" in
    deb) artefacts=("$(cd "$first" && ls dorvask_*.deb | sed -n 1p)") ;;
    windows) artefacts=("$(cd "$first" && ls dorvask-*-windows-x86_64.zip)" "$(cd "$first" && ls dorvask-*-setup.exe)") ;;
    web) artefacts=("$(cd "$first" && ls dorvask-*-web.zip)") ;;
    *) echo "usage: rebuild-and-compare.sh deb|windows|web FIRST" >&2; exit 2 ;;
esac

# unzip lets diffoscope look inside the zip. What the build needs is
# installed here, as root: the other builder cannot.
dorvask_install git locales diffoscope-minimal util-linux unzip
case "$kind" in
    deb) dorvask_install "${DORVASK_BUILD_PACKAGES[@]}" dpkg-dev file ;;
    windows) dorvask_install "${DORVASK_WINDOWS_PACKAGES[@]}" ccache ;;
    web) dorvask_install "${DORVASK_BUILD_PACKAGES[@]}" "${DORVASK_WEB_PACKAGES[@]}" ;;
esac
# The Russian locale, as the program's own users have it.
locale -a | grep -ix 'ru_RU.utf8' >/dev/null || localedef -i ru_RU -f UTF-8 ru_RU.UTF-8

work="$(mktemp -d /var/tmp/dorvask-again.XXXXXX)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
# The commit, with the work tree's changes to tracked files if there are
# any, in a clone of its own that the other builder owns. The checkout is
# only read (in a throw-away system it is bound read-only): the changes
# become a commit of the clone's.
clone="$work/somewhere/else/dorvask"
mkdir -p "$work/home" "$(dirname "$clone")"
git clone --quiet --no-checkout "$root" "$clone"
git -C "$clone" -c advice.detachedHead=false checkout --quiet --detach "$(git -C "$root" rev-parse HEAD)"
git -C "$root" diff --binary HEAD >"$work/changes"
if [ -s "$work/changes" ]; then
    git -C "$clone" apply --index "$work/changes"
    git -C "$clone" -c user.name=dorvask -c user.email=dorvask@localhost commit --quiet -m "the work tree's changes"
fi
snapshot="$(git -C "$clone" rev-parse HEAD)"
chown -R nobody:nogroup "$work/home" "$work/somewhere"

# A minute at least after the first build finished.
newest=0
for a in "${artefacts[@]}"; do
    t="$(stat -c %Y "$first/$a")"
    [ "$t" -gt "$newest" ] && newest=$t
done
wait_for=$((newest + 61 - $(date +%s)))
[ "$wait_for" -le 0 ] || { echo "waiting ${wait_for} s, to build a minute after the first"; sleep "$wait_for"; }

second="$work/somewhere/else/release"
echo "building again with scripts/release.sh, as nobody, umask 002, TZ=Pacific/Kiritimati, LC_ALL=ru_RU.UTF-8, no compiler cache"
t0=$SECONDS
(
    umask 002
    exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env -u CMAKE_C_COMPILER_LAUNCHER -u CMAKE_CXX_COMPILER_LAUNCHER -u CCACHE_DIR -u CCACHE_BASEDIR \
            HOME="$work/home" USER=nobody LOGNAME=nobody TMPDIR="$work/somewhere/else" \
            TZ=Pacific/Kiritimati LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 CCACHE_DISABLE=1 \
        bash "$clone/scripts/release.sh" --only "$kind" --out "$second" "$snapshot"
) >"$work/release.log" 2>&1 || { cat "$work/release.log"; exit 1; }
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
if [ "$different" -ne 0 ]; then
    # Kept for a closer look.
    rm -rf "$first/second-build"
    cp -r "$second" "$first/second-build"
    echo "two builds of one commit differ; the second one's files are in $first/second-build"
    exit 1
fi
