#!/usr/bin/env bash
# Sets up, builds and runs every test: the plain build (warnings as errors,
# the benchmarks built too so that they keep compiling), then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, then under
# ThreadSanitizer, then clang-tidy over the sources, then the fuzz targets
# for a bounded time.
set -euo pipefail
SOURCE_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$SOURCE_DIR"

# Each step says what it does; the last line says what ran and that it all
# passed, or which step failed.
STEP="setting up"
step() {  # WHAT [HOW LONG, WHERE ITS LINES GO]
  STEP="$1"
  echo "== $1${2:+ ($2)}" >&2
}
closing_line() {
  local status=$?
  if [ "$status" -ne 0 ]; then
    echo "test.sh: FAILED while $STEP (exit $status); the lines above say why" >&2
  fi
}
trap closing_line EXIT
# A ctest run on the screen: what failed and the summary; the line of every
# test (as wide as the longest name) goes to the log alone.
run_ctest() {
  local log="$1"
  shift
  ctest "$@" 2>&1 | tee "$log" | { grep -v -E '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed ' || true; }
}
# The number of tests a ctest run reports ("... out of 412").
count_tests() { sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$1" | tail -n 1; }

scripts/setup.sh tests
JOBS="$(nproc)"
LOGS="$SOURCE_DIR/build-logs"
mkdir -p "$LOGS"
# Ninja for a new build folder; an existing one keeps the generator it has.
generator() { [ -f "$1/CMakeCache.txt" ] || echo "-G Ninja"; }

step "building the plain build" "a few minutes"
cmake -S . -B build $(generator build) -DSPOKEPAD_TESTS=ON -DSPOKEPAD_BENCH=ON -DSPOKEPAD_WERROR=ON \
  >/dev/null
cmake --build build -j "$JOBS"
step "running the tests of the plain build" "about a minute; each test's line in $LOGS/plain.log"
run_ctest "$LOGS/plain.log" --test-dir build --output-on-failure -j "$JOBS"

step "building under AddressSanitizer and UndefinedBehaviorSanitizer" "a few minutes"
cmake -S . -B build-asan $(generator build-asan) -DSPOKEPAD_TESTS=ON -DSPOKEPAD_BENCH=OFF -DSPOKEPAD_SANITIZE=ON \
  -DSPOKEPAD_WERROR=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j "$JOBS"
step "running the tests under AddressSanitizer and UndefinedBehaviorSanitizer" "a few minutes"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_ctest "$LOGS/asan.log" --test-dir build-asan --output-on-failure -j "$JOBS"

# The threads of the program (the ride file read while the title waits,
# the track measurer's batches, libchafa's workers) under ThreadSanitizer. Optimised as
# the program ships, so that the run costs little more than the plain one.
step "building under ThreadSanitizer" "a few minutes"
cmake -S . -B build-tsan $(generator build-tsan) -DSPOKEPAD_TESTS=ON -DSPOKEPAD_BENCH=OFF \
  -DSPOKEPAD_SANITIZE=thread -DSPOKEPAD_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-tsan -j "$JOBS"
step "running the tests under ThreadSanitizer" "a few minutes"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$SOURCE_DIR/tests/tsan_suppressions.txt" \
  run_ctest "$LOGS/tsan.log" --test-dir build-tsan --output-on-failure -j "$JOBS"

# clang-tidy over src/ as the plain build compiles it; any finding fails.
step "checking the sources with clang-tidy"
scripts/tidy.sh build

FUZZED="no fuzz targets"
if [ -x scripts/fuzz.sh ]; then
  step "running the fuzz targets" "${FUZZ_SECONDS:-25} seconds each"
  scripts/fuzz.sh
  FUZZED="the fuzz targets run"
fi
echo "test.sh: everything passed: $(count_tests "$LOGS/plain.log") tests plain," \
  "$(count_tests "$LOGS/asan.log") under ASan+UBSan, $(count_tests "$LOGS/tsan.log") under TSan," \
  "clang-tidy clean, $FUZZED" >&2
