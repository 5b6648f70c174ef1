# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the other scripts: installs the Debian packages that are
# missing, and nothing else. Works as root or through sudo.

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

# What building and running the program needs (the layout is drawn for PT Sans Narrow).
DORVASK_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev fonts-paratype)

# What the Windows build needs: the host's Qt for its tools, Debian's MinGW-w64
# (posix threads), what unpacks and patches Debian's qt6-base source, the
# fonts the program carries, and what packs the zip and the installer.
DORVASK_WINDOWS_PACKAGES=(cmake ninja-build qt6-base-dev perl dpkg-dev xz-utils
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
    fonts-paratype nsis zip)
