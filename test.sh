#!/usr/bin/env bash
# Sets up, builds and runs every test: the plain build, then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
SOURCE_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$SOURCE_DIR"
scripts/setup.sh
JOBS="$(nproc)"
# Ninja for a new build folder; an existing one keeps the generator it has.
generator() { [ -f "$1/CMakeCache.txt" ] || echo "-G Ninja"; }

cmake -S . -B build $(generator build) -DSPOKEPAD_TESTS=ON >/dev/null
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"

cmake -S . -B build-asan $(generator build-asan) -DSPOKEPAD_TESTS=ON -DSPOKEPAD_BENCH=OFF -DSPOKEPAD_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS"

if [ -x scripts/fuzz.sh ]; then scripts/fuzz.sh; fi
