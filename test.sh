#!/usr/bin/env bash
# Sets up, builds and runs every test: the plain build (warnings as errors,
# the benchmarks built too so that they keep compiling), then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, then under
# ThreadSanitizer, then clang-tidy over the sources, then the fuzz targets
# for a bounded time.
set -euo pipefail
SOURCE_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$SOURCE_DIR"
scripts/setup.sh
JOBS="$(nproc)"
# Ninja for a new build folder; an existing one keeps the generator it has.
generator() { [ -f "$1/CMakeCache.txt" ] || echo "-G Ninja"; }

cmake -S . -B build $(generator build) -DSPOKEPAD_TESTS=ON -DSPOKEPAD_BENCH=ON -DSPOKEPAD_WERROR=ON \
  >/dev/null
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"

cmake -S . -B build-asan $(generator build-asan) -DSPOKEPAD_TESTS=ON -DSPOKEPAD_BENCH=OFF -DSPOKEPAD_SANITIZE=ON \
  -DSPOKEPAD_WERROR=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS"

# The threads of the program (the ride file read while the title waits,
# the track measurer's batches, libchafa's workers) under ThreadSanitizer. Optimised as
# the program ships, so that the run costs little more than the plain one.
cmake -S . -B build-tsan $(generator build-tsan) -DSPOKEPAD_TESTS=ON -DSPOKEPAD_BENCH=OFF \
  -DSPOKEPAD_SANITIZE=thread -DSPOKEPAD_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-tsan -j "$JOBS"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$SOURCE_DIR/tests/tsan_suppressions.txt" \
  ctest --test-dir build-tsan --output-on-failure -j "$JOBS"

# clang-tidy over src/ as the plain build compiles it; any finding fails.
scripts/tidy.sh build

if [ -x scripts/fuzz.sh ]; then scripts/fuzz.sh; fi
