#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command as root in a throw-away Debian system (bookworm or trixie)
# beside this machine, and throws the system away afterwards.
#
# The system lives in mount and PID namespaces of its own (util-linux's
# unshare): its root is an overlay over a cached base system, with every
# write going to a tmpfs of a bounded size; /proc, /dev, /sys and the
# folders given are mounted only in that namespace. When the command ends,
# or the run is killed, even with SIGKILL, the kernel ends every process
# left in it and drops its mounts: nothing reaches the host's /proc/mounts,
# and nothing is left to undo.
#
# The base system is made once by mmdebstrap, with the packages given with
# --with already installed, and kept in /var/cache/dorvask, keyed by the
# release, the packages, this machine's Debian sources (as apt reads them,
# deps.sh) and this recipe. Each run first brings it up to date, as sbuild
# does its chroots (apt-get update and dist-upgrade), and says of which day
# its packages are: in the base itself while no other run uses it, or else
# in the run's own overlay. One lock for each base: runs share it while
# they use the base, and one that makes or upgrades it holds it alone.
# Every wait is bounded and says what it waits for. Bases that no run used
# for a week go, and so does what a killed run left half made.
#
# Run by someone else than root, it goes through sudo, tied to whatever
# started it, so that a run killed outright takes it along there too; only
# the variables named with --env go along, as values.
#
# Usage: system.sh RELEASE [--with PACKAGE]... [--bind DIR]... [--bind-ro DIR]...
#                  [--env NAME]... [--tmpfs SIZE] -- COMMAND [ARG]...
#        system.sh RELEASE [--with PACKAGE]... --print-base
# Every folder given with --bind (read and written) or --bind-ro (read only)
# is seen at its own path inside; the command sees the variables named with
# --env, as they are here. --tmpfs bounds what the system may write (6G);
# --print-base prints the path of the base, and makes nothing.
set -euo pipefail

usage() {
    echo "usage: system.sh bookworm|trixie [--with PACKAGE]... [--bind DIR]... [--bind-ro DIR]... [--env NAME]... [--tmpfs SIZE] -- COMMAND..." >&2
    exit 2
}
valid_name() { [[ "$1" =~ ^[A-Za-z_][A-Za-z0-9_]*$ ]] || { echo "system.sh: not a variable's name: $1" >&2; exit 2; }; }

# --- someone else than root: through sudo ------------------------------
if [ "$(id -u)" -ne 0 ]; then
    # sudo hands root a clean environment; the variables asked for go along
    # as values, and the run that started this is named, to be watched.
    handed=()
    while [ $# -gt 0 ]; do
        case "$1" in
            --) break ;;
            --env)
                valid_name "${2:-}"
                [ -z "${!2+x}" ] || handed+=(--set "$2=${!2}")
                shift 2 ;;
            *) handed+=("$1"); shift ;;
        esac
    done
    exec sudo -- bash "$0" --tied-to "$PPID" "${handed[@]}" "$@"
fi

# This script dies with whatever started it, from its first line: a run
# killed outright takes it along even before it hands over to the
# namespaces, while it waits for another run or makes a base system. (The
# process keeps its PID across exec, so only it skips this the second time.)
if [ "${1:-}" != --inside ] && [ "${1:-}" != --upgrade ] && [ "${DORVASK_SYSTEM_TIED:-}" != "$$" ]; then
    DORVASK_SYSTEM_TIED=$$ exec setpriv --pdeathsig KILL bash "$0" "$@"
fi
unset DORVASK_SYSTEM_TIED
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../deps.sh"

# Through sudo, what started it is the run's shell, not sudo: it is
# watched, and this script ends when it does.
if [ "${1:-}" = --tied-to ]; then
    setpriv --pdeathsig KILL bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 0.5; done; kill -KILL "$2"' \
        watch "$2" "$$" &
    shift 2
fi

mode=outside
if [ "${1:-}" = --inside ] || [ "${1:-}" = --upgrade ]; then
    mode="${1#--}"
    base="$2"
    outer_namespace="$3"
    shift 3
fi
suite="${1:-}"
case "$suite" in bookworm|trixie) shift ;; *) usage ;; esac
cache=/var/cache/dorvask
packages=()
binds=()
read_only=()
pass_env=()
size=6G
print_base=0
upgrade_in_run=0
while [ $# -gt 0 ]; do
    case "$1" in
        --with) packages+=("$2"); shift 2 ;;
        --bind) binds+=("$(realpath -e "$2")"); shift 2 ;;
        --bind-ro) read_only+=("$(realpath -e "$2")"); shift 2 ;;
        --env) valid_name "$2"; [ -z "${!2+x}" ] || pass_env+=("$2=${!2}"); shift 2 ;;
        --set) valid_name "${2%%=*}"; pass_env+=("$2"); shift 2 ;;
        --tmpfs) size="$2"; shift 2 ;;
        --print-base) print_base=1; shift ;;
        --upgrade-here) upgrade_in_run=1; shift ;;
        --) shift; break ;;
        *) usage ;;
    esac
done
[ $# -gt 0 ] || [ "$print_base" -eq 1 ] || [ "$mode" = upgrade ] || usage

# What the system's apt uses: the newest Release file's date is the day of
# the packages it installs.
packages_date() {  # ROOT
    sed -n 's/^Date: //p' "$1"/var/lib/apt/lists/*_InRelease 2>/dev/null \
        | while read -r d; do date -u -d "$d" '+%s %F %H:%M UTC'; done | sort -n | tail -n 1 | cut -d' ' -f2-
}
upgrade_here() {  # ROOT (the system's own root, seen from here)
    chroot "$1" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
        sh -c 'apt-get -qq -o DPkg::Lock::Timeout=600 update \
               && apt-get -qq -o DPkg::Lock::Timeout=600 -o Dpkg::Options::=--force-confold dist-upgrade -y >/dev/null \
               && apt-get -qq clean'
}

# --- outside: the base, made once and brought up to date ----------------
if [ "$mode" = outside ]; then
    mkdir -p "$cache"
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    dorvask_debian_sources "$suite" deb "$work/sources"
    mirrors=("$work"/sources/*)
    # The throw-away copies need no fsync and no manual-page index; the
    # package lists stay, so that a run brings them up to date in a moment.
    sorted="$(printf '%s\n' apt "${packages[@]}" | LC_ALL=C sort -u | paste -sd, -)"
    make_base=(mmdebstrap --mode=root --variant=minbase --format=directory --quiet --skip=cleanup/apt/lists
        --include="$sorted" --dpkgopt=force-unsafe-io
        --essential-hook='echo "man-db man-db/auto-update boolean false" | chroot "$1" debconf-set-selections'
        "$suite")
    key="$( { printf '%s\n' "${make_base[@]}"; cat "${mirrors[@]}"; } | sha256sum | cut -c1-12)"
    base="$cache/system-$suite-$key"
    if [ "$print_base" -eq 1 ]; then
        echo "$base"
        exit 0
    fi

    # What no run holds any more goes: what a killed run left half made,
    # and bases that no run used for a week. (A base in use is locked.)
    for old in "$cache"/system-*.partial "$cache"/system-*.upgrading; do
        [ -e "$old" ] || continue
        stem="${old%.*}"
        [ "$stem" = "$base" ] && continue
        flock -n -x "$stem.lock" rm -rf "$old" "$stem.log" || true
    done
    find "$cache" -maxdepth 1 -type d -name 'system-*' ! -name '*.*' -mtime +7 -print | while read -r old; do
        [ "$old" = "$base" ] || flock -n -x "$old.lock" rm -rf "$old" "$old.log" "$old.lock" || true
    done

    # The run holds its base's lock, shared, until it ends (every process
    # of it inherits the lock); making or upgrading the base holds it alone.
    what="another run that makes or upgrades the Debian $suite system $(basename "$base")"
    fresh=0
    exec 8<>"$base.lock"
    if [ ! -d "$base" ] || [ -e "$base.upgrading" ]; then
        dorvask_lock 8 "$base.lock" -x 1800 "$what"
        if [ -e "$base.upgrading" ]; then
            echo "Debian $suite: an upgrade of $(basename "$base") was cut short; it is made anew"
            rm -rf "$base" "$base.upgrading"
        fi
        if [ ! -d "$base" ]; then
            dorvask_install mmdebstrap
            echo "Debian $suite: making the base system with mmdebstrap, once (${#packages[@]} packages)"
            rm -rf "$base.partial"
            # mmdebstrap hands apt a pipe for "cat >&FD" run by sh, which
            # reads only one digit: started with ten descriptors open (a test
            # run's jobs and locks), its pipe got 11 and every download
            # failed. It starts with none open but the standard three.
            (
                for fd in /proc/$BASHPID/fd/*; do
                    fd="${fd##*/}"
                    [ "$fd" -le 2 ] || exec {fd}>&-
                done 2>/dev/null
                exec setpriv --pdeathsig KILL unshare --mount --pid --fork --kill-child --propagation private --mount-proc \
                    "${make_base[@]}" "$base.partial" "${mirrors[@]}"
            ) >"$base.log" 2>&1 || { tail -n 40 "$base.log"; exit 1; }
            mv "$base.partial" "$base"
        fi
        fresh=1
    elif flock -n -x 8 && [ "/proc/self/fd/8" -ef "$base.lock" ]; then
        # No other run uses it: brought up to date in place, as sbuild does.
        touch "$base.upgrading"
        setpriv --pdeathsig KILL unshare --mount --pid --fork --kill-child --propagation private --mount-proc \
            bash "$0" --upgrade "$base" "$(readlink /proc/self/ns/mnt)" "$suite" \
            || { echo "Debian $suite: the base system could not be brought up to date" >&2; exit 1; }
        rm -f "$base.upgrading"
        fresh=1
    else
        dorvask_lock 8 "$base.lock" -s 1800 "$what"
    fi
    flock -s 8
    touch "$base"
    [ "$fresh" -eq 0 ] || echo "Debian $suite: packages of $(packages_date "$base")"

    # Everything else happens inside the namespaces. They end with unshare,
    # however it ends (--kill-child), and unshare ends with whatever started
    # this script (--pdeathsig): a run killed outright takes them along.
    again=(--tmpfs "$size")
    [ "$fresh" -eq 1 ] || again+=(--upgrade-here)
    for dir in "${binds[@]}"; do again+=(--bind "$dir"); done
    for dir in "${read_only[@]}"; do again+=(--bind-ro "$dir"); done
    for value in "${pass_env[@]}"; do again+=(--set "$value"); done
    rm -rf "$work"
    trap - EXIT
    exec setpriv --pdeathsig KILL unshare --mount --pid --fork --kill-child --propagation private --mount-proc \
        bash "$0" --inside "$base" "$(readlink /proc/self/ns/mnt)" "$suite" "${again[@]}" -- "$@"
fi

# --- inside the namespaces: this shell is their first process -------------
# Only ever the one that the part above started: in namespaces of its own.
if [ "$$" -ne 1 ] || [ "$(readlink /proc/self/ns/mnt)" = "$outer_namespace" ]; then
    echo "system.sh: --inside and --upgrade are for system.sh itself, in the namespaces it makes" >&2
    exit 2
fi

if [ "$mode" = upgrade ]; then
    mount -t proc proc "$base/proc"
    mount --rbind /dev "$base/dev"
    mount -t sysfs sysfs "$base/sys"
    mount --bind /etc/resolv.conf "$base/etc/resolv.conf" 2>/dev/null \
        || cp -L /etc/resolv.conf "$base/etc/resolv.conf"
    upgrade_here "$base"
    exit
fi

for dir in "${binds[@]}" "${read_only[@]}"; do
    case "$dir/" in /mnt/*) echo "system.sh: cannot bind $dir: /mnt holds the system" >&2; exit 2 ;; esac
done
# The run's own tmpfs, over a folder that exists everywhere and is never one
# to bind: the system's writable layer, the overlay's work folder, the root.
mount -t tmpfs -o "mode=755,size=$size" dorvask-system /mnt
mkdir /mnt/upper /mnt/work /mnt/root
system=/mnt/root
mount -t overlay dorvask-throwaway -o "lowerdir=$base,upperdir=/mnt/upper,workdir=/mnt/work" "$system"
mount -t proc proc "$system/proc"
mount --rbind /dev "$system/dev"
mount -t tmpfs -o mode=1777,size=1G shm "$system/dev/shm"
mount -t sysfs sysfs "$system/sys"
# The compiler cache of this release (see dorvask_cache_compiles in deps.sh).
mkdir -p "$cache/ccache-$suite" "$system$cache/ccache-$suite"
mount --bind "$cache/ccache-$suite" "$system$cache/ccache-$suite"
# Parents before what lies in them, so that a folder written inside one
# read only stays written.
while read -r dir; do
    [ -n "$dir" ] || continue
    mkdir -p "$system$dir"
    mount --bind "$dir" "$system$dir"
    # (Looked up without a pipe: grep -q that stopped reading could leave
    # printf to die of SIGPIPE, and the folder written.)
    for ro in "${read_only[@]}"; do
        if [ "$ro" = "$dir" ]; then
            mount -o remount,bind,ro "$system$dir"
            break
        fi
    done
done < <(printf '%s\n' "${binds[@]}" "${read_only[@]}" | LC_ALL=C sort -u)
cp -L /etc/resolv.conf "$system/etc/resolv.conf"
if [ "$upgrade_in_run" -eq 1 ]; then
    echo "Debian $suite: another run uses the base system; bringing this run's copy up to date"
    upgrade_here "$system"
    echo "Debian $suite: packages of $(packages_date "$system")"
fi

env_args=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
          LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "${pass_env[@]}")
# Not exec: this shell stays the namespace's first process, which reaps
# what is orphaned and, by ending, ends whatever the command left running.
status=0
chroot "$system" /usr/bin/env -i "${env_args[@]}" "$@" || status=$?
exit "$status"
