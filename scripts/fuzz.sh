#!/usr/bin/env bash
# Builds the fuzz targets (the data-file loaders, the key decoder, ride
# files through the screens that show them, the readers of import's activity
# files, and the CSV reader with the import's row checks) with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a bounded time. FUZZ_SECONDS sets the time per target (default 25).
set -euo pipefail
SOURCE_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${FUZZ_BUILD_DIR:-$SOURCE_DIR/build-fuzz}"
SECONDS_EACH="${FUZZ_SECONDS:-25}"

cmake -S "$SOURCE_DIR" -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSPOKEPAD_FUZZ=ON -DSPOKEPAD_TESTS=OFF -DSPOKEPAD_BENCH=OFF -DSPOKEPAD_WERROR=ON >/dev/null
# The targets as fuzz/CMakeLists.txt lists them, one a line.
mapfile -t TARGETS <"$BUILD_DIR/fuzz_targets.txt"
cmake --build "$BUILD_DIR" -j "$(nproc)" --target "${TARGETS[@]}"

for target in "${TARGETS[@]}"; do
  corpus="$BUILD_DIR/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzzing $target for ${SECONDS_EACH}s"
  log="$BUILD_DIR/$target.log"
  # New inputs go to the build folder's corpus; the committed seeds stay as they are.
  if ! (cd "$BUILD_DIR" && "$BUILD_DIR/fuzz/$target" -max_total_time="$SECONDS_EACH" \
      -max_len=8192 -print_final_stats=1 "$corpus" "$SOURCE_DIR/fuzz/seeds/$target" >"$log" 2>&1); then
    tail -n 40 "$log" >&2
    echo "$target found a fault; the failing input (crash-*) is in $BUILD_DIR" >&2
    exit 1
  fi
  grep -E "^Done|number_of_executed_units" "$log" || true
done
