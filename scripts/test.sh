#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the release build and its Debian package, checked after unpacking;
#   2. the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the fuzzer on the numeric core, for a bounded time;
#   4. the release suite, whose summary closes the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"

dorvask_install "${DORVASK_BUILD_PACKAGES[@]}" libbenchmark-dev clang libclang-rt-14-dev \
    dpkg-dev file desktop-file-utils appstream

timings=()
stage_start() { echo; echo "=== $1"; stage_name="$1"; stage_t0=$SECONDS; }
stage_end() { timings+=("$(printf '%-40s %4d s' "$stage_name" $((SECONDS - stage_t0)))"); }

stage_start "release build"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build"
stage_end

stage_start "Debian package"
(cd "$build" && cpack -G DEB)
deb="$(ls -t "$build"/dorvask_*.deb | head -n 1)"
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg -x "$deb" "$unpacked"
id=io.github.dorvask.Dorvask
for f in usr/bin/dorvask usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/16x16/apps/$id.png usr/share/icons/hicolor/32x32/apps/$id.png \
         usr/share/icons/hicolor/scalable/apps/$id.svg; do
    [ -e "$unpacked/$f" ] || { echo "missing from the package: $f"; exit 1; }
done
desktop-file-validate "$unpacked/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/$id.metainfo.xml"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || { echo "the package does not depend on Qt"; exit 1; }
echo "package ok: $(basename "$deb")"
stage_end

stage_start "sanitizer build and suite"
asan="$root/build-asan"
CXX=clang++ CC=clang cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDORVASK_SANITIZE=ON -DDORVASK_FUZZ=ON -DDORVASK_BUILD_BENCH=OFF >/dev/null
cmake --build "$asan"
(cd "$asan" && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure)
stage_end

stage_start "fuzzing the numeric core"
mkdir -p "$asan/corpus"
"$asan/tests/fuzz/fuzz_numeric" -max_total_time="${DORVASK_FUZZ_SECONDS:-30}" -max_len=512 \
    -print_final_stats=1 "$asan/corpus" "$root/tests/fuzz/seeds" 2>&1 | tail -n 6
stage_end

echo
echo "=== stage times"
printf '%s\n' "${timings[@]}"

echo
echo "=== release suite"
cd "$build"
ctest --output-on-failure
