#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command as root in a throw-away Debian system (bookworm or trixie)
# beside this machine, and throws the system away afterwards.
#
# The system lives in mount and PID namespaces of its own (util-linux's
# unshare): the run's files are an overlay over a cached base system, with
# every write going to a tmpfs; /proc, /dev, /sys and the folders given are
# mounted only in that namespace. When the command ends, or the run is
# killed, even with SIGKILL, the kernel ends every process left in it and
# drops its mounts: nothing reaches the host's /proc/mounts, and nothing is
# left to undo.
#
# The base system is made once by mmdebstrap, with the packages given with
# --with already installed, and kept read-only in /var/cache/dorvask, keyed
# by the release, the packages and this recipe. Its mirrors are the ones
# this machine's own apt sources name, turned to the release at run time:
# no host is written down anywhere. Two runs that need the same new base
# make it once: the second waits for the first, and says so.
#
# Usage: system.sh RELEASE [--with PACKAGE]... [--bind DIR]... [--bind-ro DIR]...
#                  [--env NAME]... -- COMMAND [ARG]...
# Every folder given with --bind (or --bind-ro, read-only) is seen at its
# own path inside; the command sees the variables named with --env, as they
# are here, and DORVASK_THROWAWAY=1.
set -euo pipefail

usage() {
    echo "usage: system.sh bookworm|trixie [--with PACKAGE]... [--bind DIR]... [--bind-ro DIR]... [--env NAME]... -- COMMAND..." >&2
    exit 2
}
[ "$(id -u)" -eq 0 ] || exec sudo -E bash "$0" "$@"
# This script dies with whatever started it, from its first line: a run
# killed outright takes it along even before it hands over to the
# namespaces, while it waits for another run or makes a base system. (The
# process keeps its PID across exec, so only it skips this the second time.)
if [ "${1:-}" != --inside ] && [ "${DORVASK_SYSTEM_TIED:-}" != "$$" ]; then
    DORVASK_SYSTEM_TIED=$$ exec setpriv --pdeathsig KILL bash "$0" "$@"
fi
. "$(dirname "$0")/../deps.sh"

inside=""
if [ "${1:-}" = --inside ]; then inside="$2"; shift 2; fi
suite="${1:-}"
case "$suite" in bookworm|trixie) shift ;; *) usage ;; esac
cache=/var/cache/dorvask
packages=()
binds=()
read_only=()
pass_env=()
while [ $# -gt 0 ]; do
    case "$1" in
        --with) packages+=("$2"); shift 2 ;;
        --bind) binds+=("$(realpath -e "$2")"); shift 2 ;;
        --bind-ro) read_only+=("$(realpath -e "$2")"); shift 2 ;;
        --env) pass_env+=("$2"); shift 2 ;;
        --) shift; break ;;
        *) usage ;;
    esac
done
[ $# -gt 0 ] || usage

if [ -z "$inside" ]; then
    # --- this machine's apt sources, turned to the release ----------------
    host_codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    host_sources() {  # "URI suite components" lines
        shopt -s nullglob
        local f
        for f in /etc/apt/sources.list.d/*.sources; do
            # deb822: one stanza per blank-line-separated block.
            awk 'BEGIN { RS = ""; FS = "\n" }
                 {
                     types = uris = suites = comps = ""
                     for (i = 1; i <= NF; i++) {
                         split($i, kv, ":[[:space:]]*")
                         key = kv[1]; value = substr($i, length(key) + 2); sub(/^[[:space:]]+/, "", value)
                         if (key == "Types") types = value
                         else if (key == "URIs") uris = value
                         else if (key == "Suites") suites = value
                         else if (key == "Components") comps = value
                     }
                     if (types !~ /(^| )deb( |$)/) next
                     n = split(uris, u, " "); m = split(suites, s, " ")
                     for (a = 1; a <= n; a++) for (b = 1; b <= m; b++) print u[a], s[b], comps
                 }' "$f"
        done
        for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$f" ] || continue
            sed -nE 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+)[[:space:]]+(.*)$/\2 \3 \4/p' "$f"
        done
        shopt -u nullglob
    }
    # bookworm-updates becomes trixie-updates, and so on.
    sources="$(host_sources | awk -v from="$host_codename" -v to="$suite" \
        '{ if (index($2, from) == 1) { $2 = to substr($2, length(from) + 1); print } }' | sort -u)"
    [ -n "$sources" ] || { echo "system.sh: no Debian mirror in this machine's apt sources" >&2; exit 1; }
    mirrors=()
    while read -r uri dist components; do
        mirrors+=("deb $uri $dist $components")
    done <<<"$sources"

    # --- the base system, made once ---------------------------------------
    # In a namespace of its own, so that what mmdebstrap mounts in the
    # system goes with it. The throw-away copies need no fsync and no
    # manual-page index; the package lists stay, so that a run brings them
    # up to date in a moment.
    sorted="$(printf '%s\n' apt "${packages[@]}" | LC_ALL=C sort -u | paste -sd, -)"
    make_base=(mmdebstrap --mode=root --variant=minbase --format=directory --quiet --skip=cleanup/apt/lists
        --include="$sorted" --dpkgopt=force-unsafe-io
        --essential-hook='echo "man-db man-db/auto-update boolean false" | chroot "$1" debconf-set-selections'
        "$suite")
    key="$(printf '%s\n' "${make_base[@]}" "${mirrors[@]}" | sha256sum | cut -c1-12)"
    base="$cache/system-$suite-$key"
    mkdir -p "$cache"
    if [ ! -d "$base" ]; then
        exec 9>"$cache/system-$suite.lock"
        flock -n 9 || { echo "system.sh: waiting for another run that makes a Debian $suite system"; flock 9; }
        if [ ! -d "$base" ]; then
            dorvask_install mmdebstrap
            # Bases that no run has used for a week go; one in use is held
            # (see below) and stays.
            find "$cache" -maxdepth 1 -type d -name 'system-*' ! -name '*.partial' -mtime +7 -print \
                | while read -r old; do
                    flock -n -x "$old" rm -rf "$old" "$old.log" || true
                done
            echo "Debian $suite: making the base system with mmdebstrap, once (${#packages[@]} packages)"
            rm -rf "$base.partial"
            setpriv --pdeathsig KILL unshare --mount --pid --fork --kill-child --propagation private --mount-proc \
                "${make_base[@]}" "$base.partial" "${mirrors[@]}" >"$base.log" 2>&1 \
                || { tail -n 40 "$base.log"; exit 1; }
            mv "$base.partial" "$base"
        fi
        exec 9>&-
    fi
    # The run holds its base (every process of it inherits the lock) and
    # marks it as used.
    exec 8<"$base"
    flock -s 8
    touch "$base"

    # Everything else happens inside the namespaces. They end with unshare,
    # however it ends (--kill-child), and unshare ends with whatever started
    # this script (--pdeathsig): a run killed outright takes them along.
    again=()
    for dir in "${binds[@]}"; do again+=(--bind "$dir"); done
    for dir in "${read_only[@]}"; do again+=(--bind-ro "$dir"); done
    for name in "${pass_env[@]}"; do again+=(--env "$name"); done
    exec setpriv --pdeathsig KILL unshare --mount --pid --fork --kill-child --propagation private --mount-proc \
        bash "$0" --inside "$base" "$suite" "${again[@]}" -- "$@"
fi

# --- inside the namespaces: this shell is their first process -------------
base="$inside"
# The run's own tmpfs, over a folder that exists everywhere and is never one
# to bind: the system's writable layer, the overlay's work folder, the root.
for dir in "${binds[@]}" "${read_only[@]}"; do
    case "$dir/" in /mnt/*) echo "system.sh: cannot bind $dir: /mnt holds the system" >&2; exit 2 ;; esac
done
mount -t tmpfs -o mode=755 dorvask-system /mnt
mkdir /mnt/upper /mnt/work /mnt/root
system=/mnt/root
mount -t overlay overlay -o "lowerdir=$base,upperdir=/mnt/upper,workdir=/mnt/work" "$system"
mount -t proc proc "$system/proc"
mount --rbind /dev "$system/dev"
mount -t tmpfs -o mode=1777 shm "$system/dev/shm"
mount -t sysfs sysfs "$system/sys"
# The compiler cache of this release (see dorvask_cache_compiles in deps.sh).
mkdir -p "$cache/ccache-$suite" "$system$cache/ccache-$suite"
mount --bind "$cache/ccache-$suite" "$system$cache/ccache-$suite"
for dir in "${binds[@]}" "${read_only[@]}"; do
    mkdir -p "$system$dir"
    mount --bind "$dir" "$system$dir"
done
for dir in "${read_only[@]}"; do
    mount -o remount,bind,ro "$system$dir"
done
cp -L /etc/resolv.conf "$system/etc/resolv.conf"

env_args=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
          LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive DORVASK_THROWAWAY=1)
for name in "${pass_env[@]}"; do
    [ -n "${!name+x}" ] && env_args+=("$name=${!name}")
done
# Not exec: this shell stays the namespace's first process, which reaps
# what is orphaned and, by ending, ends whatever the command left running.
status=0
chroot "$system" /usr/bin/env -i "${env_args[@]}" "$@" || status=$?
exit "$status"
