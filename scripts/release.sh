#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Makes the release folder of a commit (HEAD unless named), from a clean
# checkout of it, on a Debian machine as root or through sudo:
#   dorvask_VERSION_amd64.deb            the Debian package (of this machine's release)
#   dorvask-VERSION-windows-x86_64.zip   the portable Windows program
#   dorvask-VERSION-setup.exe            its installer
#   dorvask-VERSION-web.zip              the page, a folder for any static host
#   dorvask-VERSION.tar.xz               the source of the commit (git archive)
#   qt6-base/                            the exact source of the Qt inside the
#                                        Windows program (.dsc and tarballs,
#                                        from Debian 13), and the recipe that
#                                        built it
#   SHA256SUMS                           over all of them
# Every file is the same bytes whoever makes it, wherever and whenever; a
# second run, anywhere, can be compared with the first (sha256sum -c).
# --only deb|windows|web makes only that part (scripts/rebuild-and-compare.sh).
# Usage: release.sh [--only deb|windows|web] [--out FOLDER] [COMMIT]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"
# The checkout may belong to another user than the one making the release.
git() { command git -c safe.directory="$root" -c safe.directory="$root/.git" "$@"; }
only=""
out=""
while [ $# -gt 0 ]; do
    case "$1" in
        --only) only="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        -*) echo "usage: release.sh [--only deb|windows|web] [--out FOLDER] [COMMIT]" >&2; exit 2 ;;
        *) break ;;
    esac
done
commit="$(git -C "$root" rev-parse --verify "${1:-HEAD}^{commit}")"
version="$(git -C "$root" show "$commit:CMakeLists.txt" | sed -n 's/^project(dorvask VERSION \([0-9.]*\).*/\1/p')"
[ -n "$version" ] || { echo "release.sh: no version in the commit's CMakeLists.txt" >&2; exit 1; }
out="$(realpath -m "${out:-$root/release/dorvask-$version}")"

# A clean checkout of the commit, away from this work tree: the files of the
# source tarball, exactly.
work="$(mktemp -d /var/tmp/dorvask-release.XXXXXX)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
tree="$work/dorvask-$version"
mkdir "$tree"
git -C "$root" archive --format=tar "$commit" | tar -x -C "$tree"
rm -rf "$out"
mkdir -p "$out"
echo "release $version from $commit into $out"

if [ -z "$only" ] || [ "$only" = deb ]; then
    dorvask_install "${DORVASK_BUILD_PACKAGES[@]}" dpkg-dev file
    cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DDORVASK_BUILD_TESTS=OFF -DDORVASK_BUILD_BENCH=OFF >/dev/null
    cmake --build "$tree/build" >/dev/null
    (cd "$tree/build" && cpack -G DEB >/dev/null)
    cp "$tree"/build/dorvask_*.deb "$out/"
fi

if [ -z "$only" ] || [ "$only" = web ]; then
    dorvask_install "${DORVASK_BUILD_PACKAGES[@]}" "${DORVASK_WEB_PACKAGES[@]}"
    cmake -S "$tree" -B "$tree/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDORVASK_BUILD_WEB=ON \
        -DDORVASK_BUILD_TESTS=OFF -DDORVASK_BUILD_BENCH=OFF >/dev/null
    cmake --build "$tree/build-web" --target web_zip >/dev/null
    cp "$tree/build-web/dorvask-$version-web.zip" "$out/"
fi

if [ -z "$only" ] || [ "$only" = windows ]; then
    DORVASK_WINDOWS_TESTS=OFF bash "$tree/scripts/build-windows.sh" >/dev/null
    cp "$tree/build-windows/dorvask-$version-windows-x86_64.zip" "$tree/build-windows/dorvask-$version-setup.exe" "$out/"
fi

if [ -z "$only" ]; then
    # The source: the commit as git archives it, its times the commit's.
    git -C "$root" archive --format=tar --prefix="dorvask-$version/" "$commit" | xz -T1 -9 >"$out/dorvask-$version.tar.xz"
    # The Qt of the Windows program: the source files it was built from,
    # kept beside it in the cache, and the recipe.
    qt_dir="$(sed -n 's|^Qt6_DIR:PATH=\(.*\)/lib/cmake/Qt6$|\1|p' "$tree/build-windows/build/CMakeCache.txt")"
    mkdir -p "$out/qt6-base"
    cp "$qt_dir"/source/qt6-base_*.dsc "$qt_dir"/source/qt6-base_*.tar.* "$out/qt6-base/"
    cp "$tree/scripts/windows/build-qt.sh" "$tree/cmake/mingw-w64-x86_64.cmake" "$out/qt6-base/"
    find "$out" -type f -exec chmod 0644 {} +
    find "$out" -type d -exec chmod 0755 {} +
    (cd "$out" && find . -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort | xargs sha256sum >SHA256SUMS)
    echo "check a download with: cd $(basename "$out") && sha256sum -c SHA256SUMS"
fi
ls -l "$out"
