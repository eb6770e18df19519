#!/usr/bin/env bash
# Sets up, builds and starts SPOKEPAD with its data files in the current directory.
# SPOKEPAD_OWNER="Name" sets the owner name built into the reports.
set -euo pipefail
SOURCE_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD_DIR="$SOURCE_DIR/build"
# The program's own packages only; test.sh adds the test set.
"$SOURCE_DIR/scripts/setup.sh" program
CONFIGURE=(-S "$SOURCE_DIR" -B "$BUILD_DIR")
# Ninja for a new build folder; an existing one keeps the generator it has.
[ -f "$BUILD_DIR/CMakeCache.txt" ] || CONFIGURE+=(-G Ninja)
if [ -n "${SPOKEPAD_OWNER:-}" ]; then CONFIGURE+=("-DOwnerName=$SPOKEPAD_OWNER"); fi
# Only the first build takes long; later starts rebuild what changed.
[ -x "$BUILD_DIR/spokepad" ] || echo "Building SPOKEPAD (about a minute on two cores)…" >&2
mkdir -p "$BUILD_DIR"
LOG="$BUILD_DIR/run-build.log"
# The compiler's and CMake's lines go to the log, and to the screen when
# the build fails.
if ! { cmake "${CONFIGURE[@]}" && cmake --build "$BUILD_DIR" --target spokepad; } >"$LOG" 2>&1; then
  tail -n 30 "$LOG" >&2
  echo "spokepad: the build failed (the last lines are above; all of them in $LOG)" >&2
  exit 1
fi
exec "$BUILD_DIR/spokepad"
