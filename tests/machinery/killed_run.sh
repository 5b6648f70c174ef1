#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A run killed outright (SIGKILL, as CI's time-out or a lost terminal kill
# it) while it works inside a throw-away Debian 13 system leaves nothing
# behind: the host's mounts are as they were, and none of the run's
# processes is left, not even one that left the process group. Killed
# twice: the run that started system.sh, and system.sh itself. And a run
# killed before its system.sh is at work inside, while it waits for another
# run that makes a base, takes that system.sh along.
# Usage: killed_run.sh CHECKOUT
set -euo pipefail
root="$1"
if [ "$(id -u)" -ne 0 ] || [ "${DORVASK_THROWAWAY:-0}" = 1 ]; then
    echo "a throw-away system is made as root, and not inside another one: skipped"
    exit 77
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mounts() { awk '{ print $2 }' /proc/mounts | sort; }
mounts >"$tmp/before"

for victim in run system; do
    token="$RANDOM$RANDOM"
    rm -f "$tmp/inside"
    # The run: a shell that starts the system, whose command marks that it
    # is at work inside and leaves a child of its own session behind.
    setsid bash -c 'bash "$1/scripts/debian/system.sh" trixie --bind "$2" -- \
        bash -c "setsid sleep 9$3.1 & touch $2/inside; sleep 9$3.2" & wait' run "$root" "$tmp" "$token" &
    run=$!
    for _ in $(seq 600); do [ -e "$tmp/inside" ] && break; sleep 0.5; done
    [ -e "$tmp/inside" ] || { echo "the command never started inside the system"; exit 1; }
    [ -n "$(pgrep -fx "sleep 9$token.1")" ] || { echo "no process of the run to be left behind"; exit 1; }
    # The system's mounts never reach the host, even while it runs.
    mounts | cmp -s - "$tmp/before" || { echo "the system's mounts are seen on the host:"; mounts | diff "$tmp/before" -; exit 1; }
    if [ "$victim" = run ]; then
        kill -KILL "$run"
    else
        kill -KILL "$(pgrep -f -P "$run" 'system.sh trixie|unshare')"
    fi
    for _ in $(seq 50); do
        [ -z "$(pgrep -f "sleep 9$token")" ] && mounts | cmp -s - "$tmp/before" && break
        sleep 0.2
    done
    left="$(pgrep -fa "sleep 9$token" || true)"
    [ -z "$left" ] || { echo "killing the $victim left processes behind:"; echo "$left"; exit 1; }
    mounts | diff "$tmp/before" - || { echo "killing the $victim left mounts behind"; exit 1; }
    echo "killed the $victim with SIGKILL: no process and no mount left"
done

# The lock of the Debian 13 bases is held here, and the run asks for a base
# that no run makes: its system.sh waits, and then the run is killed. When
# another run holds the lock (it makes a base, for minutes), this case is
# left out rather than waited for.
token="$RANDOM$RANDOM"
mkdir -p /var/cache/dorvask
exec 9>/var/cache/dorvask/system-trixie.lock
if ! flock -n 9; then
    echo "another run makes a Debian 13 base: the run killed while its system.sh waits is left out"
    exit 0
fi
setsid bash -c 'bash "$1/scripts/debian/system.sh" trixie --with "dorvask-none-$2" -- true & wait' \
    run "$root" "$token" >"$tmp/waiting" 2>&1 9>&- &
run=$!
for _ in $(seq 600); do grep -q "waiting for another run" "$tmp/waiting" && break; sleep 0.1; done
grep -q "waiting for another run" "$tmp/waiting" || { echo "system.sh never waited:"; cat "$tmp/waiting"; exit 1; }
kill -KILL "$run"
for _ in $(seq 50); do [ -z "$(pgrep -f "dorvask-none-$token")" ] && break; sleep 0.2; done
left="$(pgrep -fa "dorvask-none-$token" || true)"
pkill -KILL -f "dorvask-none-$token" || true
exec 9>&-
[ -z "$left" ] || { echo "killing the run while its system.sh waited left it behind:"; echo "$left"; exit 1; }
echo "killed the run while its system.sh waited: nothing left"
