# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the other scripts: installs the Debian packages that are
# missing, and sets up the compiler cache. Works as root or through sudo.

dorvask_install() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Compiles are cached between runs (ccache), so that a fresh clone builds in
# seconds what an earlier run compiled. Root keeps one cache per Debian
# release beside the other caches in /var/cache/dorvask (the Debian 13 system
# gets its own mounted); anyone else keeps ccache's own in their home. Paths
# below ROOT are hashed relative to it, so another clone of the same commit
# finds the same objects. Build folders configured afterwards use it.
# Usage: dorvask_cache_compiles ROOT
dorvask_cache_compiles() {
    dorvask_install ccache
    if [ -z "${CCACHE_DIR:-}" ] && [ "$(id -u)" -eq 0 ]; then
        CCACHE_DIR="/var/cache/dorvask/ccache-$(. /etc/os-release && echo "$VERSION_CODENAME")"
        export CCACHE_DIR
    fi
    export CCACHE_BASEDIR="$1"
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
}

# What building and running the program needs (the layout is drawn for PT Sans Narrow).
DORVASK_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev fonts-paratype)

# What the Windows build needs: the host's Qt for its tools, Debian's MinGW-w64
# (posix threads), what unpacks and patches Debian's qt6-base source, the
# fonts the program carries, what writes the third-party notices (Python),
# and what packs the zip and the installer.
DORVASK_WINDOWS_PACKAGES=(cmake ninja-build qt6-base-dev perl dpkg-dev xz-utils
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
    fonts-paratype python3 nsis zip)
