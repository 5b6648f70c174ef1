# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the other scripts: installs the Debian packages that are
# missing, and sets up the compiler cache. Works as root or through sudo.

# apt-get, waiting for a lock that another program holds (unattended
# upgrades, a software centre, a second run of ours) instead of failing,
# and saying that it waits. Once a lock was found held, apt itself waits
# for dpkg's front-end lock (DPkg::Lock::Timeout); it does not wait for the
# package lists' or the download folder's, so a try that found one of those
# held is tried again, unchanged, for up to half an hour. Messages are read
# in English.
dorvask_apt() {
    local sudo="" err what wait_for=0 waited=0
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    what="$(printf '%s\n' "$@" | grep -v -m1 '^-')"
    err="$(mktemp)"
    while ! $sudo env LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
            apt-get -o DPkg::Lock::Timeout="$wait_for" "$@" 2>"$err"; do
        if ! grep -q '^E: Could not get lock' "$err" || [ "$waited" -ge 1800 ]; then
            cat "$err" >&2
            rm -f "$err"
            return 1
        fi
        [ "$wait_for" -ne 0 ] || echo "apt-get $what: $(sed -n 's/^E: Could not get lock //p' "$err" | head -n 1); waiting for it"
        wait_for=1800
        sleep 5
        waited=$((waited + 5))
    done
    [ "$wait_for" -eq 0 ] || echo "apt-get $what: the lock is free again"
    cat "$err" >&2
    rm -f "$err"
}

dorvask_install() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    dorvask_apt -qq update
    dorvask_apt install -y -qq --no-install-recommends "${missing[@]}"
}

# Compiles are cached between runs (ccache), so that a fresh clone builds in
# seconds what an earlier run compiled. Root keeps one cache per Debian
# release beside the other caches in /var/cache/dorvask (a throw-away
# system gets its release's mounted); anyone else keeps ccache's own in
# their home. Paths below ROOT are hashed relative to it, so another clone
# of the same commit finds the same objects. Build folders configured
# afterwards use it.
# Usage: dorvask_cache_compiles ROOT
dorvask_cache_compiles() {
    dorvask_install ccache
    if [ -z "${CCACHE_DIR:-}" ] && [ "$(id -u)" -eq 0 ]; then
        CCACHE_DIR="/var/cache/dorvask/ccache-$(. /etc/os-release && echo "$VERSION_CODENAME")"
        export CCACHE_DIR
    fi
    export CCACHE_BASEDIR="$1"
    # Qt Test compiles in the folders of the test (for QFINDTESTDATA, which
    # our tests do not use): left out of the cache's key, a clone elsewhere
    # gets the objects that an earlier run compiled.
    export CCACHE_IGNOREOPTIONS="-DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*"
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
}

# What building and running the program needs (the layout is drawn for PT Sans Narrow).
DORVASK_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev fonts-paratype)

# What the tests need besides: the benchmarks, the sanitizer and fuzz build
# (clang), the package's checks, displays (Xvfb, Weston) and a desktop
# switching between light and dark (an XSETTINGS daemon and GTK's platform
# theme), the compiler cache, the licence check, and a second build as
# another builder, compared byte for byte; throw-away Debian systems are
# made with mmdebstrap.
DORVASK_TEST_PACKAGES=(libbenchmark-dev clang libclang-rt-dev dpkg-dev file desktop-file-utils
    appstream lintian reuse man-db groff-base xvfb xdotool weston qt6-wayland xsettingsd
    qt6-gtk-platformtheme ccache git ca-certificates locales diffoscope-minimal util-linux unzip
    mmdebstrap dbus at-spi2-core python3-pyatspi)

# What the Windows build needs: the host's Qt for its tools, Debian's MinGW-w64
# (posix threads), what unpacks and patches Debian's qt6-base source, the
# fonts the program carries, what writes the third-party notices (Python),
# and what packs the zip and the installer.
DORVASK_WINDOWS_PACKAGES=(cmake ninja-build qt6-base-dev perl dpkg-dev xz-utils
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
    fonts-paratype python3 nsis zip ccache)

# What its tests need: Wine, a display, what reads the program's resources
# and takes pictures, the Russian locale.
DORVASK_WINDOWS_TEST_PACKAGES=(wine wine64 xvfb xdotool icoutils imagemagick binutils locales)

# The Debian 13 system that the tests and the Windows build run in, from a
# Debian 12 machine: everything above, made once into its base.
DORVASK_TRIXIE_WITH=()
for pkg in "${DORVASK_BUILD_PACKAGES[@]}" "${DORVASK_TEST_PACKAGES[@]}" \
           "${DORVASK_WINDOWS_PACKAGES[@]}" "${DORVASK_WINDOWS_TEST_PACKAGES[@]}"; do
    [ "$pkg" = mmdebstrap ] || DORVASK_TRIXIE_WITH+=(--with "$pkg")
done
unset pkg
dorvask_trixie_system() {  # system.sh's arguments after the release
    bash "$(dirname "${BASH_SOURCE[0]}")/debian/system.sh" trixie "${DORVASK_TRIXIE_WITH[@]}" "$@"
}
