#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A run killed outright (SIGKILL, as CI's time-out or a lost terminal kill
# it) while it works inside a throw-away Debian system leaves nothing
# behind: the host's mounts are as they were, and none of the run's
# processes is left, not even one that left the process group. Killed
# three ways: the run that started system.sh, system.sh itself, and the
# run of a user who is not root, whose system.sh went through sudo (there
# only the variables it names reach the system). And a run killed before
# its system.sh is at work inside, while it waits for another run that
# makes its base, takes that system.sh along.
# Usage: killed_run.sh CHECKOUT
set -euo pipefail
root="$1"
. "$root/scripts/deps.sh"
dorvask_skip_in_throwaway
command -v sudo >/dev/null || { echo "sudo is missing: skipped"; exit 77; }
# Its own user's sudo is for the machine's owner; the test plays the user
# who is not root with a sudo rule of its own, as root.
[ "$(id -u)" -eq 0 ] || exec sudo -- bash "$0" "$@"
release="$(. /etc/os-release && echo "$VERSION_CODENAME")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
chmod 755 "$tmp"
mounts() { awk '{ print $2 }' /proc/mounts | sort; }
mounts >"$tmp/before"

# Waits until nothing of the run with TOKEN is left, 10 s at most, then
# says what is.
nothing_left() {  # victim token
    for _ in $(seq 50); do
        [ -z "$(pgrep -f "$2")" ] && mounts | cmp -s - "$tmp/before" && break
        sleep 0.2
    done
    local left
    left="$(pgrep -fa "$2" || true)"
    [ -z "$left" ] || { echo "killing the $1 left processes behind:"; echo "$left"; pkill -KILL -f "$2" || true; exit 1; }
    mounts | diff "$tmp/before" - || { echo "killing the $1 left mounts behind"; exit 1; }
}

# A user who is not root, with a sudo rule that lets them be root: the
# machine's own rules and one line more, seen only in a mount namespace of
# the test's own, by the processes in it.
copy="$tmp/checkout"
mkdir "$copy"
cp -r "$root/scripts" "$copy/"
{ cat /etc/sudoers 2>/dev/null || true; echo 'nobody ALL=(root) NOPASSWD: ALL'; } >"$tmp/sudoers"
chmod 0440 "$tmp/sudoers"
# The user's run: a shell of nobody's, with a variable of its own and one
# that it names for the system.
cat >"$tmp/as-user.sh" <<'RUN'
mount --bind "$1" /etc/sudoers
shift
exec setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/ \
    FROM_THE_SHELL=1 PASSED=1 \
    bash -c 'bash "$1/scripts/debian/system.sh" "$2" --env PASSED --bind "$3" -- bash -c "$4" cmd "$3" "$5" & wait' run "$@"
RUN

for victim in run system user; do
    token="$RANDOM$RANDOM"
    rm -f "$tmp/inside" "$tmp/env"
    # The run: a shell that starts the system, whose command marks that it
    # is at work inside and leaves a child of its own session behind.
    command='env >"$1/env"; setsid sleep 9$2.1 & touch "$1/inside"; sleep 9$2.2'
    if [ "$victim" = user ]; then
        unshare --mount --propagation private bash "$tmp/as-user.sh" "$tmp/sudoers" \
            "$copy" "$release" "$tmp" "$command" "$token" >"$tmp/run.log" 2>&1 &
    else
        setsid bash -c 'bash "$1/scripts/debian/system.sh" "$2" --bind "$3" -- bash -c "$4" cmd "$3" "$5" & wait' \
            run "$root" "$release" "$tmp" "$command" "$token" >"$tmp/run.log" 2>&1 &
    fi
    run=$!
    # (A run that has ended without getting there is waited for no longer.)
    for _ in $(seq 600); do [ -e "$tmp/inside" ] && break; kill -0 "$run" 2>/dev/null || break; sleep 0.5; done
    [ -e "$tmp/inside" ] || { echo "the command never started inside the system:"; cat "$tmp/run.log"; exit 1; }
    [ -n "$(pgrep -fx "sleep 9$token.1")" ] || { echo "no process of the run to be left behind"; exit 1; }
    if [ "$victim" = user ]; then
        # What runs as root has nothing of the user's shell but what it names.
        namespaces="$(pgrep -f "^unshare .*system.sh --inside .*$token" | head -n 1)"
        [ -n "$namespaces" ] || { echo "no system.sh at work as root"; exit 1; }
        ! tr '\0' '\n' <"/proc/$namespaces/environ" | grep '^FROM_THE_SHELL=' >/dev/null \
            || { echo "through sudo, a variable of the user's shell reached system.sh as root"; exit 1; }
    fi
    # The system's mounts never reach the host, even while it runs.
    mounts | cmp -s - "$tmp/before" || { echo "the system's mounts are seen on the host:"; mounts | diff "$tmp/before" -; exit 1; }
    case "$victim" in
        run|user) kill -KILL "$run" ;;
        system) kill -KILL "$(pgrep -f -P "$run" 'system.sh|unshare')" ;;
    esac
    wait "$run" 2>/dev/null || true
    nothing_left "$victim" "sleep 9$token"
    if [ "$victim" = user ]; then
        grep -qx 'PASSED=1' "$tmp/env" || { echo "through sudo, the variable named with --env did not reach the system"; exit 1; }
        ! grep -q '^FROM_THE_SHELL=' "$tmp/env" \
            || { echo "through sudo, a variable of the user's shell reached the system as root"; exit 1; }
        echo "killed the run of a user who is not root, through sudo, with SIGKILL: no process and no mount left; only --env's variable went to root"
    else
        echo "killed the $victim with SIGKILL: no process and no mount left"
    fi
done

# The run asks for a base that no run makes, whose lock is held here: its
# system.sh waits for it, saying so, and then the run is killed.
token="$RANDOM$RANDOM"
base="$(bash "$root/scripts/debian/system.sh" "$release" --with "dorvask-none-$token" --print-base)"
exec 9>"$base.lock"
flock 9
setsid bash -c 'bash "$1/scripts/debian/system.sh" "$2" --with "dorvask-none-$3" -- true & wait' \
    run "$root" "$release" "$token" >"$tmp/waiting" 2>&1 9>&- &
run=$!
for _ in $(seq 600); do grep -q "waiting, up to" "$tmp/waiting" && break; sleep 0.1; done
grep -q "waiting, up to" "$tmp/waiting" || { echo "system.sh never waited:"; cat "$tmp/waiting"; exit 1; }
kill -KILL "$run"
wait "$run" 2>/dev/null || true
status=0
( nothing_left "run while its system.sh waited" "dorvask-none-$token" ) || status=1
# Not even what waited for the lock on its behalf.
sleep 1
holders="$(exec 9>&-; for fd in /proc/[0-9]*/fd/*; do [ "$fd" -ef "$base.lock" ] && echo "${fd%/fd/*}"; done 2>/dev/null \
    | sed 's|/proc/||' | grep -vx "$$" || true)"
[ -z "$holders" ] || { echo "killing the run while its system.sh waited left a waiter on the lock:"; ps -o pid,args -p "$(echo $holders | tr ' ' ,)"; status=1; }
exec 9>&-
rm -f "$base.lock"
[ "$status" -eq 0 ] || exit 1
echo "killed the run while its system.sh waited: nothing left"
