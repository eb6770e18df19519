#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source of src/,
# as the build compiles it (its compile_commands.json), several files at a
# time. Fails when any check warns. Usage: scripts/tidy.sh [build folder]
# (default build); TIDY_JOBS sets how many run at once, CLANG_TIDY which
# clang-tidy runs.
set -euo pipefail
SOURCE_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$(cd "${1:-$SOURCE_DIR/build}" && pwd)"
CLANG_TIDY="${CLANG_TIDY:-clang-tidy}"
JOBS="${TIDY_JOBS:-$(nproc)}"

if [ ! -f "$BUILD_DIR/compile_commands.json" ]; then
  echo "tidy: no compile_commands.json in $BUILD_DIR; configure the build first" >&2
  exit 2
fi

# The compiler's own warnings are the build's business (with GCC's flags,
# which clang reads otherwise: its -Wconversion takes in changes of sign);
# here only the checks speak, so -w. clang-tidy counts the warnings it saw in
# the system's headers on standard error even when it shows none of them;
# only the findings are of interest.
status=0
find "$SOURCE_DIR/src" -name '*.cpp' -print0 | sort -z |
  xargs -0 -n 1 -P "$JOBS" "$CLANG_TIDY" -p "$BUILD_DIR" --quiet --extra-arg=-w 2>&1 |
  { grep -v -E '^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$' || true; } || status=$?
if [ "$status" -ne 0 ]; then
  echo "tidy: clang-tidy found problems in src/ (above)" >&2
  exit 1
fi
echo "tidy: src/ is clean"
