#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command as root in a fresh Debian 13 ("trixie") system beside this
# Debian machine, and throws the system away afterwards.
#
# The bare system that debootstrap makes (minbase) is kept in
# /var/cache/dorvask/debian13-minbase; every run works in a copy of it, so
# that nothing one run installs or writes reaches the next. Packages that
# apt downloads are kept beside it (debian13-apt), as a download cache only.
# Its mirrors are the ones this machine's own apt sources name, turned to
# trixie at run time: no host is written down anywhere.
#
# /proc, /dev, /dev/pts and /sys are mounted for the run, with Debian 13's
# compiler cache (ccache-trixie, beside the others) and every folder given
# with --bind (or --bind-ro, read-only) at the same path inside; all are
# unmounted on every exit, failures included, before the copy is removed. A
# run killed outright leaves them mounted; the next run undoes them.
#
# Usage: chroot.sh [--bind DIR]... [--bind-ro DIR]... [--env NAME]... -- COMMAND [ARG]...
# The command sees the variables named with --env, as they are here.
set -euo pipefail

suite=trixie
cache=/var/cache/dorvask
base="$cache/debian13-minbase"
downloads="$cache/debian13-apt"

[ "$(id -u)" -eq 0 ] || exec sudo -E bash "$0" "$@"
mkdir -p "$cache"

binds=()
read_only=()
pass_env=()
while [ $# -gt 0 ]; do
    case "$1" in
        --bind) binds+=("$(realpath -e "$2")"); shift 2 ;;
        --bind-ro) read_only+=("$(realpath -e "$2")"); shift 2 ;;
        --env) pass_env+=("$2"); shift 2 ;;
        --) shift; break ;;
        *) echo "chroot.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: chroot.sh [--bind DIR]... [--bind-ro DIR]... [--env NAME]... -- COMMAND..." >&2; exit 2; }

# --- this machine's apt sources, as "URI suite components" lines ---------
host_codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
host_sources() {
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
# The same archives for trixie: bookworm-updates becomes trixie-updates, and so on.
trixie_sources="$(host_sources | awk -v from="$host_codename" -v to="$suite" \
    '{ if (index($2, from) == 1) { $2 = to substr($2, length(from) + 1); print } }' | sort -u)"
mirror="$(awk -v s="$suite" '$2 == s { print $1; exit }' <<<"$trixie_sources")"
[ -n "$mirror" ] || { echo "chroot.sh: no Debian mirror in this machine's apt sources" >&2; exit 1; }

# --- the bare system, made once -----------------------------------------
if [ ! -e "$base/.complete" ]; then
    command -v debootstrap >/dev/null \
        || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
    echo "Debian 13: debootstrap --variant=minbase $suite from $mirror (about a minute)"
    rm -rf "$base"
    mkdir -p "$cache"
    debootstrap --variant=minbase "$suite" "$base" "$mirror" >"$cache/debian13-debootstrap.log" 2>&1 \
        || { tail -n 30 "$cache/debian13-debootstrap.log"; exit 1; }
    touch "$base/.complete"
fi
mkdir -p "$downloads/partial"

# --- processes and mounts of a system -------------------------------------
# Every process that still runs in a system (a display server, Wine's
# wineserver) is ended before its mounts are undone: it would keep them busy,
# and hold on to what it holds, a display number say, after the run.
processes_in() {  # system folder
    local pid
    for pid in /proc/[0-9]*; do
        [ "$(readlink "$pid/root" 2>/dev/null)" = "$1" ] && echo "${pid#/proc/}"
    done
    return 0
}
end_processes_in() {  # system folder
    kill -TERM $(processes_in "$1") 2>/dev/null || true
    for _ in $(seq 20); do [ -z "$(processes_in "$1")" ] && break; sleep 0.1; done
    kill -KILL $(processes_in "$1") 2>/dev/null || true
}

# --- what a killed run left behind ---------------------------------------
# A run that was killed outright (SIGKILL, a lost session) never reached its
# trap, and its mounts stay. Each copy names the shell that owns it; once
# that shell is gone, its mounts are undone here and the copy removed.
for old in /var/tmp/dorvask-debian13.*; do
    [ -f "$old/owner" ] || continue
    kill -0 "$(cat "$old/owner")" 2>/dev/null && continue
    echo "chroot.sh: undoing $old, left by a run that was killed"
    end_processes_in "$old/system"
    awk -v w="$old/" 'index($2, w) == 1 { print $2 }' /proc/mounts | sort -r \
        | while read -r target; do umount -l "$target" || true; done
    grep -q " $old/" /proc/mounts || rm -rf "$old"
done

# --- a fresh copy, mounted; undone on every exit --------------------------
work="$(mktemp -d /var/tmp/dorvask-debian13.XXXXXX)"
echo $$ >"$work/owner"
system="$work/system"
mounted=()
cleanup() {
    local status=$? i
    [ -d "$system" ] && end_processes_in "$system"
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null || true
    done
    # Never remove the copy while anything is still mounted in it: a bind
    # mount would take the host's files with it.
    if grep -q " $work/" /proc/mounts; then
        echo "chroot.sh: $work is still mounted on; left in place" >&2
    else
        rm -rf "$work"
    fi
    exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

cp -a "$base" "$system"
rm -f "$system/.complete"
mount_at() {  # mount arguments..., target
    local target="${!#}"
    mkdir -p "$target"
    mount "$@"
    mounted+=("$target")
}
mount_at -t proc proc "$system/proc"
mount_at --bind /dev "$system/dev"
mount_at --bind /dev/pts "$system/dev/pts"
mount_at -t sysfs sysfs "$system/sys"
mount_at --bind "$downloads" "$system/var/cache/apt/archives"
# The compiler cache of this release (see dorvask_cache_compiles in deps.sh).
mkdir -p "$cache/ccache-$suite"
mount_at --bind "$cache/ccache-$suite" "$system$cache/ccache-$suite"
for dir in "${binds[@]}"; do
    mount_at --bind "$dir" "$system$dir"
done
for dir in "${read_only[@]}"; do
    mount_at --bind "$dir" "$system$dir"
    mount -o remount,bind,ro "$system$dir"
done
cp -L /etc/resolv.conf "$system/etc/resolv.conf"

rm -f "$system/etc/apt/sources.list"
while read -r uri dist components; do
    printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: %s\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n' \
        "$uri" "$dist" "$components"
done <<<"$trixie_sources" >"$system/etc/apt/sources.list.d/debian.sources"
# The downloads outlive the copy; apt would otherwise delete them after an
# install. The copy itself is thrown away, so dpkg need not wait for the
# disk after every file, and the manual pages' index is not rebuilt.
cat >"$system/etc/apt/apt.conf.d/90dorvask" <<'EOF'
Binary::apt::APT::Keep-Downloaded-Packages "true";
DPkg::Options { "--force-unsafe-io"; };
EOF
echo 'man-db man-db/auto-update boolean false' | chroot "$system" debconf-set-selections

env_args=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
          LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive)
for name in "${pass_env[@]}"; do
    [ -n "${!name+x}" ] && env_args+=("$name=${!name}")
done
chroot "$system" /usr/bin/env -i "${env_args[@]}" "$@"
