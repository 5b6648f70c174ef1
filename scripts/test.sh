#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs what is missing, builds everything and runs every test:
#   1. the licence check (reuse lint);
#   2. the release build;
#   3. its Debian package: lintian, the files it holds, and a real install
#      and removal with apt-get;
#   4. the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer;
#   5. the fuzzer on the numeric core, for a bounded time;
#   6. the package of stage 3 made again as another builder would (another
#      folder, user, umask, time zone and locale, a minute later, no compiler
#      cache), which must give the same bytes (scripts/rebuild-and-compare.sh);
#   7. on a Debian 12 machine: all of this again in a fresh Debian 13
#      system, and there the package of stage 3 installed and tried
#      (scripts/debian13/; DORVASK_SKIP_DEBIAN13=1 skips it);
#   8. the Windows program, its zip and installer, tested under Wine, and
#      made again as in stage 6 (DORVASK_SKIP_WINDOWS=1 skips it for a quick
#      local run);
#   9. the release suite, whose summary closes the run.
# Every package is installed by its unversioned name, which Debian 12 and 13
# both have.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"

dorvask_install "${DORVASK_BUILD_PACKAGES[@]}" libbenchmark-dev clang libclang-rt-dev \
    dpkg-dev file desktop-file-utils appstream lintian reuse man-db groff-base \
    xvfb xdotool weston qt6-wayland xsettingsd qt6-gtk-platformtheme
dorvask_cache_compiles "$root"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
timings=()
stage_start() { echo; echo "=== $1"; stage_name="$1"; stage_t0=$SECONDS; }
stage_end() { timings+=("$(printf '%-40s %5d s' "$stage_name" $((SECONDS - stage_t0)))"); }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

stage_start "licences (reuse lint)"
(cd "$root" && reuse lint)
stage_end

stage_start "release build"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build"
stage_end

stage_start "Debian package"
(cd "$build" && cpack -G DEB)
deb="$(ls -t "$build"/dorvask_*.deb | head -n 1)"
# Lintian has nothing to say, not even pedantic hints.
lintian_says="$(lintian --allow-root --fail-on error,warning --display-level '>=pedantic' --info "$deb")" \
    || { echo "$lintian_says"; exit 1; }
[ -z "$lintian_says" ] || { echo "lintian:"; echo "$lintian_says"; exit 1; }
dpkg -x "$deb" "$tmp/package"
desktop="$(ls "$tmp"/package/usr/share/applications/*.desktop)"
id="$(basename "$desktop" .desktop)"
for f in usr/bin/dorvask usr/share/metainfo/$id.metainfo.xml usr/share/doc/dorvask/copyright \
         usr/share/doc/dorvask/changelog.gz usr/share/man/man1/dorvask.1.gz \
         usr/share/icons/hicolor/16x16/apps/$id.png usr/share/icons/hicolor/32x32/apps/$id.png \
         usr/share/icons/hicolor/scalable/apps/$id.svg; do
    [ -e "$tmp/package/$f" ] || { echo "missing from the package: $f"; exit 1; }
done
desktop-file-validate "$desktop"
appstreamcli validate --no-net --strict "$tmp/package/usr/share/metainfo/$id.metainfo.xml"
warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$tmp/package/usr/share/man/man1/dorvask.1.gz" 2>&1 >/dev/null)"
[ -z "$warnings" ] || { echo "the manual page renders with warnings:"; echo "$warnings"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || { echo "the package does not depend on Qt"; exit 1; }

# Installed for real, from the archive's dependencies; then removed again.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
installed_ok=1
/usr/bin/dorvask --version | grep -qx "Dorvask [0-9.]*" || installed_ok=0
exec_line="$(sed -n 's/^Exec=//p' "/usr/share/applications/$id.desktop" | cut -d' ' -f1)"
icon_name="$(sed -n 's/^Icon=//p' "/usr/share/applications/$id.desktop")"
command -v "$exec_line" >/dev/null || { echo "Exec=$exec_line is not installed"; installed_ok=0; }
ls /usr/share/icons/hicolor/*/apps/"$icon_name".* >/dev/null 2>&1 || { echo "Icon=$icon_name is not installed"; installed_ok=0; }
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/dorvask 2>"$tmp/no-display" && status=0 || status=$?
[ "$status" -eq 1 ] && grep -q DISPLAY "$tmp/no-display" || { echo "no display: status $status"; installed_ok=0; }
$sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq dorvask >/dev/null
[ ! -e /usr/bin/dorvask ] || { echo "purging left /usr/bin/dorvask behind"; exit 1; }
[ "$installed_ok" -eq 1 ] || exit 1
echo "package ok: $(basename "$deb"): installs, answers --version, says it has no display, purges"
stage_end

stage_start "sanitizer build and suite"
asan="$root/build-asan"
CXX=clang++ CC=clang cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDORVASK_SANITIZE=ON -DDORVASK_FUZZ=ON -DDORVASK_BUILD_BENCH=OFF >/dev/null
cmake --build "$asan"
(cd "$asan" && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$(nproc)")
stage_end

stage_start "fuzzing the numeric core"
mkdir -p "$asan/corpus"
if "$asan/tests/fuzz/fuzz_numeric" -max_total_time="${DORVASK_FUZZ_SECONDS:-30}" -max_len=512 \
       -print_final_stats=1 "$asan/corpus" "$root/tests/fuzz/seeds" >"$asan/fuzz.log" 2>&1; then
    tail -n 6 "$asan/fuzz.log"
else
    cat "$asan/fuzz.log"
    exit 1
fi
stage_end

stage_start "the package again, as another builder"
bash "$root/scripts/rebuild-and-compare.sh" deb "$build"
stage_end

if [ "${DORVASK_SKIP_DEBIAN13:-0}" != 1 ] && [ "$(. /etc/os-release && echo "$VERSION_CODENAME")" = bookworm ]; then
    stage_start "Debian 13: the whole test, and the Debian 12 package"
    bash "$root/scripts/debian13/stage.sh" "$deb"
    stage_end
fi

if [ "${DORVASK_SKIP_WINDOWS:-0}" != 1 ]; then
    stage_start "Windows: build, zip, installer, Wine"
    # All in one Debian 13 system, which each would otherwise make for itself;
    # the tests take the minute that the second build waits for.
    bash "$root/scripts/debian13/chroot.sh" --bind "$root" --bind /var/cache/dorvask -- \
        bash -c 'bash "$1/scripts/build-windows.sh" && bash "$1/scripts/windows/test-windows.sh" \
                 && bash "$1/scripts/rebuild-and-compare.sh" windows "$1/build-windows"' windows "$root"
    stage_end
fi

echo
echo "=== stage times"
printf '%s\n' "${timings[@]}"

echo
echo "=== release suite"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
