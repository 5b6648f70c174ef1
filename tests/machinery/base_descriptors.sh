#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A throw-away system's base is made by an mmdebstrap that has no
# descriptor open but the standard three, whatever its caller holds open:
# apt runs mmdebstrap's "cat >&FD" through sh, which reads one digit only,
# so a pipe of 10 or more failed every download (a test run holds that
# many). An mmdebstrap of the test's own, first on the PATH, says what it
# was given and fails; nothing is made, and what system.sh leaves of the
# base it asked for (a name of the test's own) is taken away.
# Usage: base_descriptors.sh CHECKOUT
set -euo pipefail
root="$1"
. "$root/scripts/deps.sh"
dorvask_skip_in_throwaway
release="$(. /etc/os-release && echo "$VERSION_CODENAME")"
tmp="$(mktemp -d)"
token="$RANDOM$RANDOM"
base="$(bash "$root/scripts/debian/system.sh" "$release" --with "dorvask-none-$token" --print-base)"
trap 'rm -rf "$tmp" "$base" "$base.partial" "$base.log" "$base.lock"' EXIT
mkdir "$tmp/bin"
# (What it has open but the folder that it reads for it.)
cat >"$tmp/bin/mmdebstrap" <<FAKE
#!/usr/bin/perl
opendir(my \$d, "/proc/self/fd") or die \$!;
my @open = sort { \$a <=> \$b } grep { /^[0-9]+\$/ && readlink("/proc/self/fd/\$_") !~ m{^/proc/[0-9]+/fd\$} } readdir(\$d);
open(my \$f, ">", "$tmp/open") or die \$!;
print \$f join("\\n", @open), "\\n";
exit 1;
FAKE
chmod +x "$tmp/bin/mmdebstrap"
status=0
(
    for fd in 3 4 5 6 7 9 10 11 12 13; do eval "exec $fd>/dev/null"; done
    PATH="$tmp/bin:$PATH" exec bash "$root/scripts/debian/system.sh" "$release" --with "dorvask-none-$token" -- true
) >"$tmp/said" 2>&1 || status=$?
[ -e "$tmp/open" ] || { echo "system.sh never started mmdebstrap:"; cat "$tmp/said"; exit 1; }
[ "$status" -ne 0 ] || { echo "a base that mmdebstrap failed to make was taken as made"; exit 1; }
[ ! -d "$base" ] || { echo "a base that mmdebstrap failed to make was kept"; exit 1; }
open="$(paste -sd' ' "$tmp/open")"
[ "$open" = "0 1 2" ] || { echo "mmdebstrap started with descriptors $open open, not 0 1 2 alone:"; cat "$tmp/open"; exit 1; }
echo "mmdebstrap started with descriptors 0 1 2 alone, its caller holding ten more; its failure failed the run"
