#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds a static Qt (qtbase, with Qt Test) for x86_64-w64-mingw32 from
# Debian's own qt6-base source package, and installs it into PREFIX, with the
# very source files it was built from in PREFIX/source (the .dsc and its
# tarballs: a release hands them on beside the program, and the program's
# third-party notices are read from them) and the list of the source files
# that went into each object.
# The source comes from the archive this machine already uses: its own
# Debian sources, as apt reads them, turned into deb-src entries (deps.sh),
# so no host is written down anywhere. Called by build-windows.sh, which
# keys PREFIX by the Qt version and a hash of this recipe.
# Usage: build-qt.sh PREFIX TOOLCHAIN_FILE
set -euo pipefail
. "$(dirname "$0")/../deps.sh"
prefix="$1"
toolchain="$2"

work="$(mktemp -d /var/tmp/dorvask-qt.XXXXXX)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"  # apt's downloads run as the _apt user

# --- the source, from the machine's own archive -------------------------
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial"
dorvask_debian_sources "$(. /etc/os-release && echo "$VERSION_CODENAME")" deb-src "$apt_dir/sources"
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources"
          -o "Dir::State::Lists=$apt_dir/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
apt-get "${apt_opts[@]}" update -qq
(cd "$work" && apt-get "${apt_opts[@]}" source --download-only "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev)")
# dpkg-source unpacks the upstream tarball and applies debian/patches/series.
(cd "$work" && dpkg-source --no-check -x qt6-base_*.dsc src >/dev/null)
source_files=("$work"/qt6-base_*.dsc "$work"/qt6-base_*.tar.*)
# Qt compiles Gui one source at a time on Windows, because its Windows
# sources clash with each other in one batch. Here its other sources go in
# batches too: Gui was the largest part of this build. Only how the sources
# are grouped changes, not one line of them.
cat >>"$work/src/src/gui/CMakeLists.txt" <<'CMAKE'

set_target_properties(Gui PROPERTIES UNITY_BUILD ON)
get_target_property(gui_alone Gui SOURCES)
list(FILTER gui_alone INCLUDE REGEX "(/windows/|_win\\.cpp$|d3d|D3D12)")
set_source_files_properties(${gui_alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
CMAKE
# HarfBuzz's subsetter makes font subsets for PDF, which this Qt does not
# write: nothing links it, and its sources took two minutes to compile.
# The rest of HarfBuzz goes in one batch too, as HarfBuzz's own harfbuzz.cc
# puts it together (with the subsetter in it, the programs pulled in its
# repacker, which Qt does not compile): one source at a time, HarfBuzz was
# a quarter of this build.
cat >>"$work/src/src/3rdparty/harfbuzz-ng/CMakeLists.txt" <<'CMAKE'

get_target_property(hb_sources BundledHarfbuzz SOURCES)
list(FILTER hb_sources EXCLUDE REGEX "/hb-subset")
set_target_properties(BundledHarfbuzz PROPERTIES SOURCES "${hb_sources}" UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
CMAKE

# --- configure, build, install ------------------------------------------
# The toolchain file goes into the prefix: Qt's own toolchain file refers to
# it by path, and the cache must outlive the checkout it was built from.
# build-windows.sh trusts the prefix only once the stamp is written.
rm -rf "$prefix"
mkdir -p "$prefix/lib/cmake"
cp "$toolchain" "$prefix/lib/cmake/dorvask-mingw-toolchain.cmake"
mkdir -p "$prefix/source"
cp "${source_files[@]}" "$prefix/source/"

mkdir -p "$work/build"
cd "$work/build"
# Debian's +dfsg tarball drops the wintab headers, hence no tablet events;
# direct2d stays at its default, which the DirectWrite font database needs,
# but not the Direct2D platform plugin that only direct2d1_1 builds (it
# compiles the whole Windows platform a second time). Widgets, dialogs,
# image formats and plugins that no program here uses are left out (not
# the input dialog, whose header the Windows styles include whatever the
# features), and so is PCRE2's just-in-time compiler, which nothing here
# uses and which took minutes to compile alone. It is optimised for size,
# as Qt offers: a calculator's windows need no faster painting than that,
# the program is smaller, and the Qt compiles in a fifth less time. The
# sources are compiled in batches of Qt's own default size, 32 (a unity
# build): the Qt for the program takes a quarter of an hour on two cores.
# The work folder has a random name: the compilers write it as /qt6-base, so
# that what is linked into a program is the same whoever built this Qt; and
# what writes a time (rcc) writes the date of the Debian source's changelog.
map="-ffile-prefix-map=$work=/qt6-base"
no_jit="-DPCRE2_DISABLE_JIT"
SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$work/src/debian/changelog" -STimestamp)"
export SOURCE_DATE_EPOCH
nice -n 19 "$work/src/configure" -prefix "$prefix" \
    -release -optimize-size -static -static-runtime -xplatform win32-g++ -qt-host-path /usr \
    -nomake tests -nomake examples \
    -no-opengl -no-dbus -no-icu -no-vulkan \
    -qt-zlib -qt-libpng -no-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion \
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-xml \
    -no-feature-concurrent -no-feature-tabletevent \
    -no-feature-mdiarea -no-feature-calendarwidget -no-feature-datetimeedit -no-feature-dial \
    -no-feature-lcdnumber -no-feature-splashscreen -no-feature-wizard -no-feature-fontcombobox \
    -no-feature-fontdialog -no-feature-colordialog -no-feature-filedialog \
    -no-feature-errormessage -no-feature-keysequenceedit -no-feature-columnview \
    -no-feature-undocommand -no-feature-undostack -no-feature-undogroup -no-feature-undoview \
    -no-feature-syntaxhighlighter -no-feature-textodfwriter -no-feature-textmarkdownreader \
    -no-feature-textmarkdownwriter -no-feature-pdf -no-feature-movie -no-feature-systemtrayicon \
    -no-feature-sharedmemory -no-feature-systemsemaphore \
    -no-feature-direct2d1_1 -no-feature-gif -no-feature-ico \
    -no-feature-textbrowser -no-feature-tablewidget -no-feature-treewidget \
    -no-feature-toolbox \
    -unity-build -unity-build-batch-size 32 \
    -- -G Ninja -DCMAKE_C_FLAGS="$map $no_jit" -DCMAKE_CXX_FLAGS="$map" -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/dorvask-mingw-toolchain.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >"$work/configure.log" 2>&1 \
    || { tail -n 60 "$work/configure.log"; exit 1; }
nice -n 19 cmake --build . --parallel "$(nproc)" >"$work/build.log" 2>&1 \
    || { tail -n 60 "$work/build.log"; exit 1; }
# How long each step took, for whoever makes this build shorter.
cp .ninja_log "$prefix/ninja_log"
cmake --install . >/dev/null
# Which source files went into which object, from the compilers' own
# dependency lists: with the linker's map of a program, it tells which
# third-party code of Qt's is in that program (its notices are made from it).
ninja -t deps | sed "s|$work|/qt6-base|g" | xz -T1 -6 >"$prefix/source/deps.txt.xz"
# And which objects each static library holds, by the library's name: the
# map names a member only by its own name, which objects of different
# libraries share (unity_0_cxx.cxx.obj is in Core, Gui and Widgets).
find lib plugins -name '*.a' | LC_ALL=C sort | while read -r archive; do
    ninja -t query "$archive" | sed -n "s|^    \([^|][^ ]*\.obj\)\$|$(basename "$archive") \1|p"
done | xz -T1 -6 >"$prefix/source/archives.txt.xz"
touch "$prefix/.complete"
