#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds Dorvask for 64-bit Windows on a Debian machine, as root or through
# sudo, from Debian's packages alone. The Windows program gets the Qt of
# Debian 13, 6.8 (a long-term line with Debian's security fixes), and its
# MinGW-w64, always in a throw-away Debian 13 system (scripts/debian/system.sh),
# with this checkout and /var/cache/dorvask mounted at their own paths.
#   1. a static Qt with Qt Test, built from Debian's own qt6-base source with
#      Debian's MinGW-w64 and kept in /var/cache/dorvask/windows-qt, keyed by the Qt
#      version and a hash of its recipe (the first run takes about a
#      quarter of an hour on two cores, later ones reuse it; --qt-only
#      stops there);
#   2. Dorvask and its test suites on it (build-windows/build; the tests and
#      the checks of what is shipped run under Wine with ctest there, see
#      scripts/windows/check.sh);
#   3. build-windows/dorvask-VERSION-windows-x86_64.zip, the portable
#      program with its licences and third-party notices, and
#      build-windows/dorvask-VERSION-setup.exe, its installer; both the same
#      bytes for every build of one commit.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"

if ! dorvask_in_throwaway || [ "$(. /etc/os-release && echo "$VERSION_CODENAME")" != trixie ]; then
    dorvask_windows_system "$root" --env DORVASK_WINDOWS_TESTS --env SOURCE_DATE_EPOCH \
        -- bash "$root/scripts/build-windows.sh" "$@"
    exit
fi
# The Windows Qt is kept in its own cache, with its source and its lock.
qt_cache="$DORVASK_WINDOWS_QT_CACHE"

dorvask_install "${DORVASK_WINDOWS_PACKAGES[@]}"

# --- Qt for Windows, from the cache when it is there ---------------------
# Keyed by the version of Debian's Qt, which the system has brought up to
# date, and by the recipe: a new Debian source of Qt builds it again.
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
recipe_hash="$(cat "$root/scripts/windows/build-qt.sh" "$root/cmake/mingw-w64-x86_64.cmake" | sha256sum | cut -c1-12)"
qt_prefix="$qt_cache/qt-$qt_version-mingw-w64-x86_64-$recipe_hash"
# Builds of other versions or recipes that no run used for a week go, with
# their sources and locks (a run marks the Qt it uses as used).
find "$qt_cache" -maxdepth 1 -name 'qt-*.lock' -mtime +7 -print | while read -r lock; do
    old="${lock%.lock}"
    [ "$old" = "$qt_prefix" ] || flock -n -x "$lock" rm -rf "$old" "$old.source" "$lock" || true
done
if [ ! -e "$qt_prefix/.complete" ]; then
    # One run builds it; another that needs it meanwhile waits, and says
    # so (test.sh starts the build early, beside its other stages).
    dorvask_lock 7 "$qt_prefix.lock" -x 3600 "another run that builds the Windows Qt $(basename "$qt_prefix")"
    if [ ! -e "$qt_prefix/.complete" ]; then
        echo "Qt for Windows: building into $qt_prefix (about a quarter of an hour on two cores)"
        bash "$root/scripts/windows/build-qt.sh" "$qt_prefix" "$root/cmake/mingw-w64-x86_64.cmake"
    fi
    exec 7>&-
else
    echo "Qt for Windows: $qt_prefix (cached)"
fi
touch "$qt_prefix.lock" 2>/dev/null || true
[ "${1:-}" != --qt-only ] || exit 0

# --- Dorvask and its tests ------------------------------------------------
# DORVASK_WINDOWS_TESTS=OFF builds only what is shipped (a second build that
# is compared with the first, scripts/rebuild-and-compare.sh).
dorvask_cache_compiles "$root"
out="$root/build-windows"
build="$out/build"
# CMake keeps the Qt it found first: a build folder made with another Qt (of
# an older recipe or Debian source) starts again, or it would link that one.
if [ -e "$build/CMakeCache.txt" ] \
        && [ "$(sed -n 's/^Qt6_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")" != "$qt_prefix/lib/cmake/Qt6" ]; then
    echo "build-windows/build was made with another Qt: made again"
    rm -rf "$build"
fi
"$qt_prefix/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DDORVASK_BUILD_BENCH=OFF -DDORVASK_BUILD_TESTS="${DORVASK_WINDOWS_TESTS:-ON}" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tests/windows/wine.sh" -DDORVASK_WINDOWS_OUT="$out" >/dev/null
cmake --build "$build"

# --- what is shipped ------------------------------------------------------
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version="$(cache_value CMAKE_PROJECT_VERSION)"
vendor="$(sed -n 's/^#define DORVASK_VENDOR "\(.*\)"$/\1/p' "$build/generated/dorvask_config.h")"
epoch="$(cache_value DORVASK_SOURCE_DATE_EPOCH)"
source_url="$(cache_value DORVASK_SOURCE_URL)"
files="$out/files"
rm -rf "$files"
mkdir -p "$files"
# strip writes the PE header anew, with the time of now unless told.
SOURCE_DATE_EPOCH="$epoch" x86_64-w64-mingw32-strip -o "$files/dorvask.exe" "$build/dorvask.exe"
# Texts in Windows line endings, for Notepad.
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
crlf "$root/LICENSES/GPL-3.0-or-later.txt" "$files/LICENSE.txt"
crlf "$build/app/README.txt" "$files/README.txt"
# The fonts go with their licence, from the package they came from.
bash "$root/scripts/fonts-licence.sh" "PT Sans and PT Sans Narrow (PTS55F.ttf, PTN57F.ttf), carried inside dorvask.exe,
as shipped by Debian's fonts-paratype $(dpkg-query -W -f='${Version}' fonts-paratype):" >"$out/fonts-license"
crlf "$out/fonts-license" "$files/FONTS-LICENSE.txt"
# The notices of everything else that dorvask.exe holds: worked out from the
# linker's map of it, and from the Qt source and the Debian packages that
# the linked code came from.
# The Qt source is unpacked once beside the Qt it built, as it was built
# (and no copy of its tarball is left beside that, in the cache's root).
qt_source="$qt_prefix.source"
if [ ! -e "$qt_source/.complete" ]; then
    sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo rm -rf "$qt_source"
    $sudo dpkg-source --no-check --no-copy -x "$qt_prefix"/source/qt6-base_*.dsc "$qt_source" >/dev/null
    $sudo touch "$qt_source/.complete"
fi
python3 "$root/scripts/windows/third-party-notices.py" --map "$build/dorvask.map" --qt-prefix "$qt_prefix" \
    --qt-source "$qt_source" --fonts "$out/fonts-license" --out "$out/notices"
crlf "$out/notices" "$files/THIRD-PARTY-NOTICES.txt"
rm -f "$out/fonts-license" "$out/notices"

# The same bytes for whoever packs them: every file of the same mode and
# of the release's time, and the zip's times (DOS times, local) in UTC.
chmod 0644 "$files"/*
touch -d "@$epoch" "$files"/*
zip_name="dorvask-$version-windows-x86_64.zip"
rm -f "$out/$zip_name"
(cd "$files" && TZ=UTC zip -q -X -9 "$out/$zip_name" \
    dorvask.exe LICENSE.txt THIRD-PARTY-NOTICES.txt FONTS-LICENSE.txt README.txt)
SOURCE_DATE_EPOCH="$epoch" bash "$root/scripts/windows/make-installer.sh" \
    "$files" "$version" "$vendor" "$source_url" "$out/dorvask-$version-setup.exe"

ls -l "$files/dorvask.exe" "$out/$zip_name" "$out/dorvask-$version-setup.exe"
