#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs what is missing, builds everything and runs every test:
#   1. the licence check (reuse lint);
#   2. the release build and its suite, the page and its checks in
#      Debian's Chromium among them;
#   3. its Debian package: lintian, the files it holds, and a real install
#      and removal with apt-get, in a throw-away Debian system of this
#      machine's release (scripts/debian/try-package.sh): never on this
#      machine;
#   4. the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer
#      (DORVASK_SKIP_SANITIZER=1 skips it and stage 5);
#   5. the fuzzer on the numeric core, for a bounded time;
#   6. the package of stage 3 and the page's zip made again as another
#      builder would (another folder, user, umask, time zone and locale, a
#      minute later, no compiler cache), which must give the same bytes
#      (scripts/rebuild-and-compare.sh);
#   7. in a throw-away Debian 13 system (scripts/debian/): on a Debian 12
#      machine, all of this again, and there the package of stage 3
#      installed and tried (DORVASK_SKIP_DEBIAN13=1 skips it);
#   8. beside stage 7, in a throw-away Debian 13 system of its own: the
#      Windows program, its zip and installer, with their checks under
#      Wine, made again as in stage 6 (scripts/windows/check.sh;
#      DORVASK_SKIP_WINDOWS=1 skips it for a quick local run). Its builds
#      (and, on a machine without its Qt yet, that Qt) go on from the start
#      of the run, at a lower priority; its checks start with stage 7.
# The run closes with one count of every check it ran, Linux and Windows
# alike: "N passed, N failed, N skipped"; a skip that tests/declared-skips
# does not allow fails it, as a failure does.
# Every package is installed by its unversioned name, which Debian 12 and 13
# both have; apt waits for a lock that another program holds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"

# Each stage's time, and the processor time that its processes took (of
# both cores), for the closing list.
timings=()
cpu_seconds() {  # of the finished children of the shell PID
    awk -v tick="$(getconf CLK_TCK)" '{ printf "%d", ($16 + $17) / tick }' "/proc/$1/stat"
}
stage_start() { echo; echo "=== $1"; stage_name="$1"; stage_t0=$SECONDS; stage_cpu0="$(cpu_seconds $$)"; }
stage_end() {
    timings+=("$(printf '%-40s %5d s, %5d s of processor' "$stage_name" $((SECONDS - stage_t0)) \
        $(($(cpu_seconds $$) - stage_cpu0)))")
}
tmp="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$tmp"' EXIT
# Every CTest run writes its results here (JUnit), for the closing count;
# the Debian 13 run inside adds its own.
results="${DORVASK_RESULTS:-$tmp/results}"
mkdir -p "$results"
ctest_into() {  # name, ctest arguments...
    local name="${DORVASK_RESULTS_PREFIX:-}$1"
    shift
    # Every check's whole output goes into the results, for the count.
    ctest --output-junit "$results/$name.xml" --test-output-size-passed 1048576 --test-output-size-failed 1048576 "$@"
}

# Work that waits more than it computes runs beside the stages: the
# Windows stage (Wine, displays, a minute between the two builds; on a new
# machine, its Qt at the lowest priority), the package tried in its
# throw-away system (downloads and dpkg), the second build beside the
# fuzzer's one core. Each one's output is shown, with its time, and its
# failure fails the run, where it is waited for. Each link of such a job
# dies with its parent (--pdeathsig): a run killed outright takes it along.
background=()
beside() {  # name, command...
    local name="$1"
    shift
    setpriv --pdeathsig KILL bash -c 'SECONDS=0; status=0
        setpriv --pdeathsig KILL "$@" || status=$?
        cpu="$(awk -v tick="$(getconf CLK_TCK)" "{ printf \"%d\", (\$16 + \$17) / tick }" /proc/$$/stat)"
        printf "%5d s, %5d s of processor" "$SECONDS" "$cpu" >"$0"; exit "$status"' \
        "$tmp/$name.seconds" "$@" >"$tmp/$name.log" 2>&1 &
    background+=("$name:$!")
}
await() {  # name... (every job started beside, if none is named)
    local job name status=0 left=()
    for job in "${background[@]}"; do
        name="${job%%:*}"
        if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then
            left+=("$job")
            continue
        fi
        echo "--- $name"
        wait "${job##*:}" || status=1
        cat "$tmp/$name.log"
        timings+=("$(printf '%-40s %s, beside' "$name" "$(cat "$tmp/$name.seconds" 2>/dev/null || echo '?')")")
    done
    background=("${left[@]}")
    return "$status"
}

# What takes longest starts first, beside everything else: the Windows
# stage, in a throw-away system of the Windows packages alone, builds at
# once at a lower priority (on a machine without the Windows Qt, that Qt
# first, for a quarter of an hour, at the lowest), and its checks under
# Wine wait for $windows_start, which is made once the Debian 12 stages no
# longer need the cores (beside their builds and sanitizer suite, Wine
# checks ran out of time); and on Debian 12 the Debian 13 system of the
# Linux tests, made or brought up to date while the Debian 12 stages run.
debian13=0
if [ "${DORVASK_SKIP_DEBIAN13:-0}" != 1 ] && [ "$(. /etc/os-release && echo "$VERSION_CODENAME")" = bookworm ]; then
    debian13=1
fi
if [ "${DORVASK_SKIP_WINDOWS:-0}" != 1 ] || [ "$debian13" -eq 1 ]; then
    dorvask_install mmdebstrap
fi
mkdir "$tmp/windows-start"
windows_start="$tmp/windows-start/now"
[ "${DORVASK_SKIP_WINDOWS:-0}" = 1 ] \
    || beside windows env DORVASK_RESULTS="$results" DORVASK_WINDOWS_START="$windows_start" \
        bash "$root/scripts/windows/check.sh"
[ "$debian13" -eq 0 ] \
    || beside "the Debian 13 system" bash "$root/scripts/debian/system.sh" trixie "${DORVASK_LINUX_WITH[@]}" -- true

mapfile -t web_test_packages < <(dorvask_web_test_packages)
dorvask_install "${DORVASK_BUILD_PACKAGES[@]}" "${DORVASK_TEST_PACKAGES[@]}" "${DORVASK_WEB_PACKAGES[@]}" \
    "${web_test_packages[@]}"
dorvask_cache_compiles "$root"

stage_start "licences (reuse lint)"
(cd "$root" && reuse lint)
stage_end

stage_start "release build and suite"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDORVASK_BUILD_WEB=ON
cmake --build "$build"
# (DORVASK_LEAVE_OUT: a pattern of checks that this run leaves out, which
# the Debian 13 run inside says why it does.)
(cd "$build" && ctest_into release --output-on-failure -j "$(nproc)" ${DORVASK_LEAVE_OUT:+-E "$DORVASK_LEAVE_OUT"})
stage_end

stage_start "Debian package"
(cd "$build" && cpack -G DEB)
deb="$(ls -t "$build"/dorvask_*.deb | sed -n 1p)"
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
dpkg-deb -f "$deb" Depends | grep libqt6widgets6 >/dev/null || { echo "the package does not depend on Qt"; exit 1; }

stage_end

beside "the package, installed and tried" bash "$root/scripts/debian/try-package.sh" "$deb"


# (DORVASK_SKIP_SANITIZER=1: the Debian 13 run inside, whose code the
# machine's own run has just held to both sanitizers and fuzzed.)
sanitize=1
[ "${DORVASK_SKIP_SANITIZER:-0}" != 1 ] || sanitize=0
if [ "$sanitize" -eq 1 ]; then
    stage_start "sanitizer build and suite"
    asan="$root/build-asan"
    CXX=clang++ CC=clang cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DDORVASK_SANITIZE=ON -DDORVASK_FUZZ=ON -DDORVASK_BUILD_BENCH=OFF >/dev/null
    cmake --build "$asan"
    (cd "$asan" && UBSAN_OPTIONS=print_stacktrace=1 ctest_into sanitizer --output-on-failure -j "$(nproc)")
    stage_end
fi

stage_start "$([ "$sanitize" -eq 1 ] && echo "fuzzing; ")the package and the page again, as another builder"
beside "the package again, as another builder" bash "$root/scripts/rebuild-and-compare.sh" deb "$build"
beside "the page again, as another builder" bash "$root/scripts/rebuild-and-compare.sh" web "$build"
if [ "$sanitize" -eq 1 ]; then
    mkdir -p "$asan/corpus"
    if "$asan/tests/core/fuzz/fuzz_numeric" -max_total_time="${DORVASK_FUZZ_SECONDS:-30}" -max_len=512 \
           -print_final_stats=1 "$asan/corpus" "$root/tests/core/fuzz/seeds" >"$asan/fuzz.log" 2>&1; then
        tail -n 6 "$asan/fuzz.log"
    else
        cat "$asan/fuzz.log"
        exit 1
    fi
fi
await "the package, installed and tried" "the package again, as another builder" "the page again, as another builder"
stage_end

# The Windows checks go on beside the Debian 13 stage: most of them wait
# for Wine and their displays, while the Debian 13 suites compute.
touch "$windows_start"

if [ "$debian13" -eq 1 ]; then
    commit="$(git -C "$root" rev-parse HEAD)"
    if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
        echo "Debian 13: the work tree has changes that are not committed; testing the commit $commit"
    fi
    stage_start "Debian 13 system: the whole test, the Debian 12 package"
    await "the Debian 13 system"
    dorvask_linux_system --bind-ro "$root" --bind-ro "$(dirname "$deb")" --bind "$results" --env DORVASK_FUZZ_SECONDS -- \
        bash "$root/scripts/debian/inside.sh" "$root" "$commit" "$deb" "$results"
    stage_end
fi

# From here on a failure no longer ends the run at once: the times and the
# count are said whatever happened, and the run fails at the end.
status=0
if [ "${DORVASK_SKIP_WINDOWS:-0}" != 1 ]; then
    echo
    echo "=== Windows, beside the stages above"
    await windows || status=1
fi

echo
echo "=== stage times"
printf '%s\n' "${timings[@]}"

# The one count of the run, read from the results of every CTest run: a
# check that could not run is skipped, never passed, and a skip that
# tests/declared-skips does not allow fails the run.
if [ -z "${DORVASK_RESULTS:-}" ]; then
    echo
    echo "=== every check"
    python3 "$root/scripts/count-checks.py" "$results" "$root/tests/declared-skips" || status=1
fi
exit "$status"
