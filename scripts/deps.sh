# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the other scripts: installs the Debian packages that are
# missing, sets up the compiler cache, reads this machine's Debian sources,
# and tells whether it runs in a throw-away system. Works as root or
# through sudo.

# How long a wait for apt's locks may last, by the clock.
DORVASK_APT_WAIT="${DORVASK_APT_WAIT:-1800}"

# apt-get, waiting for a lock that another program holds (unattended
# upgrades, a software centre, a second run of ours) instead of failing,
# and saying what it waits for. apt itself waits for dpkg's front-end lock
# (DPkg::Lock::Timeout), for as long as is left of the wait; it does not
# wait for the package lists' or the download folder's, so a try that
# found one of those held is tried again, unchanged. Half an hour in all
# (DORVASK_APT_WAIT seconds), whatever the tries; then it gives up and says
# so. Messages are read in English.
dorvask_apt() {
    local sudo="" err what deadline left waiting=0
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    # (Not through grep -m1: printf, cut off by it, failed the assignment
    # with SIGPIPE now and then.)
    for what in "$@"; do [[ "$what" == -* ]] || break; done
    err="$(mktemp)"
    deadline=$((SECONDS + DORVASK_APT_WAIT))
    left=0
    while ! $sudo env LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
            apt-get -o DPkg::Lock::Timeout="$left" "$@" 2>"$err"; do
        left=$((deadline - SECONDS))
        if ! grep -q '^E: Could not get lock' "$err" || [ "$left" -le 0 ]; then
            [ "$left" -gt 0 ] || echo "apt-get $what: gave up waiting for apt's lock after $DORVASK_APT_WAIT s" >&2
            cat "$err" >&2
            rm -f "$err"
            return 1
        fi
        if [ "$waiting" -eq 0 ]; then
            echo "apt-get $what: $(sed -n 's/^E: Could not get lock //p' "$err" | head -n 1); waiting for it, up to $DORVASK_APT_WAIT s"
            waiting=1
        fi
        sleep 5
        left=$((deadline - SECONDS))
        [ "$left" -gt 0 ] || left=1
    done
    [ "$waiting" -eq 0 ] || echo "apt-get $what: the lock is free again"
    cat "$err" >&2
    rm -f "$err"
}

dorvask_install() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep "install ok installed" >/dev/null \
            || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    dorvask_apt -qq update
    dorvask_apt install -y -qq --no-install-recommends "${missing[@]}"
}

# Takes a lock (flock) on FD, opened on PATH, waiting at most SECONDS and
# saying what for; fails once they are up. A lock file that another run
# removed meanwhile (with the thing it locked) is opened anew.
# Usage: dorvask_lock FD PATH -s|-x SECONDS WHAT
dorvask_lock() {
    local fd="$1" path="$2" mode="$3" seconds="$4" what="$5" deadline
    deadline=$((SECONDS + seconds))
    while :; do
        eval "exec $fd<>\"\$path\""
        if ! flock -n "$mode" "$fd"; then
            echo "waiting, up to $seconds s, for $what"
            # (The wait dies with this script, if it is killed meanwhile.)
            setpriv --pdeathsig KILL flock -w "$((deadline > SECONDS ? deadline - SECONDS : 1))" "$mode" "$fd" \
                || { echo "gave up waiting for $what after $seconds s" >&2; return 1; }
        fi
        [ "/proc/self/fd/$fd" -ef "$path" ] && return 0
    done
}

# Whether this runs inside a throw-away system that scripts/debian/system.sh
# made: its root is an overlay of the name that only system.sh gives one.
# Nothing that a shell carries (a variable, a file) can make this true on
# a machine itself.
dorvask_in_throwaway() {
    awk '$5 == "/" { for (i = 7; $i != "-"; i++); if ($(i + 1) == "overlay" && $(i + 2) == "dorvask-throwaway") found = 1 }
         END { exit !found }' /proc/self/mountinfo
}

# For a check of the throw-away systems themselves: inside one, where no
# other is made, it says so and skips (CTest's skip status, 77).
dorvask_skip_in_throwaway() {
    if dorvask_in_throwaway; then
        echo "a throw-away system is made on the machine itself, not inside another one: skipped"
        exit 77
    fi
}

# This machine's Debian sources, as apt itself reads them: the entries
# that apt-get indextargets names for Debian's archive (a third-party
# source, for this release too, is left out), copied with all their
# options, their suites turned to RELEASE (bookworm-updates becomes
# trixie-updates) and their type to TYPE (deb or deb-src). Written into
# FOLDER as debian.sources (deb822 entries) and debian.list (one-line
# entries), whichever there are.
# Usage: dorvask_debian_sources RELEASE TYPE FOLDER
dorvask_debian_sources() {
    local release="$1" type="$2" folder="$3" host targets entry file number suites
    host="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    targets() {
        apt-get indextargets --format '$(SOURCESENTRY) $(CODENAME)' 'Origin: Debian' 'Target-Of: deb' | sort -u
    }
    targets="$(targets)"
    # apt knows a source's origin from its Release file, once it was read.
    [ -n "$targets" ] || { dorvask_apt -qq update >&2; targets="$(targets)"; }
    mkdir -p "$folder"
    rm -f "$folder/debian.sources" "$folder/debian.list"
    for entry in $(awk '{ print $1 }' <<<"$targets" | uniq); do
        suites="$(awk -v entry="$entry" -v host="$host" -v to="$release" \
            '$1 == entry && ($2 == host || index($2, host "-") == 1) { printf "%s%s", sep, to substr($2, length(host) + 1); sep = " " }' \
            <<<"$targets")"
        [ -n "$suites" ] || continue
        file="${entry%:*}"
        number="${entry##*:}"
        case "$file" in
            *.sources)
                # The entry is the NUMBERth paragraph that is not only comments.
                awk -v n="$number" -v type="$type" -v suites="$suites" '
                    BEGIN { RS = ""; FS = "\n" }
                    { for (i = 1; i <= NF; i++) if ($i !~ /^[[:space:]]*(#|$)/) { count++; break } }
                    count == n && !done {
                        for (i = 1; i <= NF; i++) {
                            key = tolower($i); sub(/:.*/, "", key)
                            if (key == "types") print "Types: " type
                            else if (key == "suites") print "Suites: " suites
                            else if (key != "enabled") print $i
                        }
                        print ""
                        done = 1
                    }' "$file" >>"$folder/debian.sources"
                ;;
            *)
                sed -n "${number}p" "$file" \
                    | sed -E "s/^[[:space:]]*deb(-src)?([[:space:]]+\[[^]]*\])?[[:space:]]+([^[:space:]]+)[[:space:]]+[^[:space:]]+/$type\2 \3 $suites/" \
                    >>"$folder/debian.list"
                ;;
        esac
    done
    [ -s "$folder/debian.sources" ] || [ -s "$folder/debian.list" ] \
        || { echo "no Debian source for $host in this machine's apt sources" >&2; return 1; }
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

# What building and running the program needs (the layout is drawn for PT Sans Narrow;
# the X display is told of a caption through libxcb).
DORVASK_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libxcb1-dev fonts-paratype)

# What building the page needs: clang's wasm32 target with wasi-libc,
# libc++ and compiler-rt for wasm32, lld and LLVM's archiver (llvm), and
# binaryen, which makes the module smaller; fontTools with Brotli, which
# cut the fonts down and write WOFF2 (Brotli compresses the page's files
# for hosts too); librsvg's rsvg-convert, which draws the app's icons;
# zip, which packs the page.
DORVASK_WEB_PACKAGES=(clang lld llvm wasi-libc libc++-dev-wasm32 libclang-rt-dev-wasm32 binaryen python3-fonttools
    python3-brotli librsvg2-bin zip)

# What testing the page needs: Debian's Chromium, Firefox ESR and WebKitGTK
# (its WebDriver, with the MiniBrowser it drives: Safari's engine), and
# Node.js with npm for the tools that drive them (installed under the
# build folder from the lockfile); WPE WebKit's driver and its browser
# cog, an older WebKit than the others (Debian 12's is 2.38, without
# popovers), with the OpenGL ES library that its page's process opens and
# no package names (without it, that process dies at once, again and
# again, and cog loads nothing). Some machines carry a newer Node.js of a third party's, with
# its own npm, which Debian's npm would conflict with: on the machine
# itself npm is installed only where none is found.
DORVASK_WEB_TEST_PACKAGES=(chromium firefox-esr webkit2gtk-driver nodejs npm wpewebkit-driver cog libgles2)
dorvask_web_test_packages() {  # prints what this machine needs of them
    local pkg
    for pkg in "${DORVASK_WEB_TEST_PACKAGES[@]}"; do
        [ "$pkg" = npm ] && command -v npm >/dev/null && continue
        echo "$pkg"
    done
}

# What the tests need besides: the benchmarks, the sanitizer and fuzz build
# (clang), the package's checks, displays (Xvfb, Weston) and a desktop
# switching between light and dark (an XSETTINGS daemon and GTK's platform
# theme), what a screen reader hears (AT-SPI), the compiler cache, the
# licence check, and a second build as another builder, compared byte for
# byte; throw-away Debian systems are made with mmdebstrap, and sudo is
# what a developer's run goes through.
DORVASK_TEST_PACKAGES=(libbenchmark-dev clang libclang-rt-dev dpkg-dev file desktop-file-utils
    appstream lintian reuse man-db groff-base xvfb xdotool x11-utils weston qt6-wayland xsettingsd
    qt6-gtk-platformtheme ccache git ca-certificates locales diffoscope-minimal util-linux unzip
    mmdebstrap sudo dbus at-spi2-core python3-pyatspi)

# What the Windows build needs: the host's Qt for its tools, Debian's MinGW-w64
# (posix threads), what unpacks and patches Debian's qt6-base source, the
# fonts the program carries, what writes the third-party notices (Python),
# and what packs the zip and the installer.
DORVASK_WINDOWS_PACKAGES=(cmake ninja-build qt6-base-dev perl dpkg-dev xz-utils
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
    fonts-paratype python3 nsis zip ccache)

# What its tests need: Wine, a display, what reads the program's resources
# and takes pictures, the Russian locale, and what a second build as
# another builder needs.
DORVASK_WINDOWS_TEST_PACKAGES=(wine wine64 xvfb xdotool x11-utils icoutils imagemagick binutils locales
    git diffoscope-minimal util-linux unzip)

# The Debian 13 systems, from a Debian 12 machine: one for the Linux tests,
# one for the Windows build and its checks, each made once with its own
# packages, so that neither waits for what only the other uses.
dorvask_with() {  # prints --with PACKAGE for each package given
    local pkg
    for pkg in "$@"; do
        [ "$pkg" = mmdebstrap ] || [ "$pkg" = sudo ] || printf -- '--with\n%s\n' "$pkg"
    done
}
mapfile -t DORVASK_LINUX_WITH < <(dorvask_with "${DORVASK_BUILD_PACKAGES[@]}" "${DORVASK_TEST_PACKAGES[@]}" \
    "${DORVASK_WEB_PACKAGES[@]}" "${DORVASK_WEB_TEST_PACKAGES[@]}")
mapfile -t DORVASK_WINDOWS_WITH < <(dorvask_with "${DORVASK_WINDOWS_PACKAGES[@]}" "${DORVASK_WINDOWS_TEST_PACKAGES[@]}")
dorvask_linux_system() {  # system.sh's arguments after the release
    bash "$(dirname "${BASH_SOURCE[0]}")/debian/system.sh" trixie "${DORVASK_LINUX_WITH[@]}" "$@"
}
# The Windows system reads the checkout and writes only its build-windows/
# and the Windows Qt's cache.
DORVASK_WINDOWS_QT_CACHE=/var/cache/dorvask/windows-qt
dorvask_windows_system() {  # CHECKOUT, then system.sh's arguments after the release
    local root="$1" sudo=""
    shift
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo mkdir -p "$DORVASK_WINDOWS_QT_CACHE"
    mkdir -p "$root/build-windows"
    bash "$(dirname "${BASH_SOURCE[0]}")/debian/system.sh" trixie "${DORVASK_WINDOWS_WITH[@]}" \
        --bind-ro "$root" --bind "$root/build-windows" --bind "$DORVASK_WINDOWS_QT_CACHE" "$@"
}
