#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"

dorvask_install "${DORVASK_BUILD_PACKAGES[@]}" libbenchmark-dev xvfb xauth clang libclang-rt-14-dev

build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build"
(cd "$build" && ctest --output-on-failure)

# The fuzzer needs clang; it runs for a bounded time on the numeric core.
if command -v clang++ >/dev/null; then
    fuzz="$root/build-fuzz"
    CXX=clang++ CC=clang cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DDORVASK_FUZZ=ON -DDORVASK_BUILD_BENCH=OFF >/dev/null
    cmake --build "$fuzz" --target fuzz_numeric
    mkdir -p "$fuzz/corpus"
    "$fuzz/tests/fuzz/fuzz_numeric" -max_total_time="${DORVASK_FUZZ_SECONDS:-30}" \
        -max_len=512 -print_final_stats=1 "$fuzz/corpus" "$root/tests/fuzz/seeds" 2>&1 | tail -n 12
    echo "fuzz_numeric: no crash in ${DORVASK_FUZZ_SECONDS:-30} s"
else
    echo "clang++ not found: fuzzing skipped"
fi
