#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# An install of ours, while another program holds apt's locks, waits for
# them, says so, and then succeeds: in a throw-away Debian system, another
# apt-get holds dpkg's front-end lock (it installs a package and takes its
# time before dpkg runs), and something else holds the package lists' lock,
# as unattended upgrades do. Each lets go only once ours has said that it
# waits for that lock (or after two minutes, and then the test fails), so
# the test shows the waiting however slow the machine is. Then a lock that
# is never let go: ours gives up once its time is up, by the clock, and
# says so.
# Usage: apt_lock.sh CHECKOUT
set -euo pipefail
root="$1"
. "$root/scripts/deps.sh"
if ! dorvask_in_throwaway; then
    exec bash "$root/scripts/debian/system.sh" "$(. /etc/os-release && echo "$VERSION_CODENAME")" --tmpfs 2G \
        --bind-ro "$root" -- bash "$root/tests/machinery/apt_lock.sh" "$root"
fi
apt-get -qq update
: >/tmp/ours.log
# Waits until ours says that it waits for LOCK, at most two minutes.
until_ours_waits_for() {  # lock
    printf 'i=0; while [ $i -lt 600 ] && ! grep -q "%s.*waiting for it" /tmp/ours.log; do sleep 0.2; i=$((i+1)); done' "$1"
}
# Another apt-get: it holds the front-end lock from before the download to
# after dpkg.
apt-get install -y -qq --no-install-recommends \
    -o DPkg::Pre-Invoke::="touch /tmp/holding; $(until_ours_waits_for lock-frontend); touch /tmp/frontend-let-go" sl \
    >/tmp/other.log 2>&1 &
other=$!
# Something else holds the package lists' lock.
perl -MFcntl -e 'open(my $f, ">>", $ARGV[0]) or die $!;
    fcntl($f, F_SETLKW, pack("s s x4 q q i x4", F_WRLCK, SEEK_SET, 0, 0, 0)) or die $!;
    open(my $m, ">", "/tmp/lists-held"); close $m;
    system("sh", "-c", $ARGV[1]); open($m, ">", "/tmp/lists-let-go"); close $m' \
    /var/lib/apt/lists/lock "$(until_ours_waits_for lists/lock)" &
lists=$!
for _ in $(seq 300); do [ -e /tmp/holding ] && [ -e /tmp/lists-held ] && break; sleep 0.1; done
[ -e /tmp/holding ] && [ -e /tmp/lists-held ] || { echo "the locks were never taken"; cat /tmp/other.log; exit 1; }

t0=$SECONDS
dorvask_install hello | tee /tmp/ours.log
took=$((SECONDS - t0))
# Each holder wrote that it lets go before it did: ours, done, came after.
[ -e /tmp/lists-let-go ] && [ -e /tmp/frontend-let-go ] \
    || { echo "it was done while the other held a lock"; exit 1; }
wait "$other" || { echo "the other apt-get failed"; cat /tmp/other.log; exit 1; }
wait "$lists"
dpkg-query -W -f='${Status}\n' hello sl | grep -cx 'install ok installed' | grep -x 2 >/dev/null \
    || { echo "not both packages were installed"; exit 1; }
grep -q 'update: .*lists/lock.*waiting for it' /tmp/ours.log || { echo "it did not say that it waited for the lists"; exit 1; }
grep -q 'install: .*lock-frontend.*waiting for it' /tmp/ours.log || { echo "it did not say that it waited for dpkg"; exit 1; }
echo "waited $took s for the locks of another apt-get and of the lists, said so, and installed"

# A lock held for good: ours, given 20 s, gives up after them (not after
# 20 s of its own sleeps between tries that each wait inside apt), and says
# so.
perl -MFcntl -e 'open(my $f, ">>", $ARGV[0]) or die $!;
    fcntl($f, F_SETLKW, pack("s s x4 q q i x4", F_WRLCK, SEEK_SET, 0, 0, 0)) or die $!;
    open(my $m, ">", "/tmp/held-for-good"); close $m; sleep 300' /var/lib/dpkg/lock-frontend &
holder=$!
for _ in $(seq 100); do [ -e /tmp/held-for-good ] && break; sleep 0.1; done
t0=$SECONDS
status=0
DORVASK_APT_WAIT=20 dorvask_apt install -y -qq cowsay >/tmp/bounded.log 2>&1 || status=$?
took=$((SECONDS - t0))
kill "$holder"
[ "$status" -ne 0 ] || { echo "it installed while another held dpkg's lock"; cat /tmp/bounded.log; exit 1; }
grep -q 'gave up waiting' /tmp/bounded.log || { echo "it did not say that it gave up:"; cat /tmp/bounded.log; exit 1; }
[ "$took" -ge 20 ] && [ "$took" -le 40 ] || { echo "it gave up after $took s, not after its 20 s"; exit 1; }
echo "gave up after $took s on a lock held for good, and said so"
