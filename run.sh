#!/usr/bin/env bash
# Sets up, builds and starts SPOKEPAD with its data files in the current directory.
set -euo pipefail
SOURCE_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$SOURCE_DIR/scripts/setup.sh"
cmake -S "$SOURCE_DIR" -B "$SOURCE_DIR/build" -G Ninja -DSPOKEPAD_TESTS=OFF -DSPOKEPAD_BENCH=OFF >/dev/null
cmake --build "$SOURCE_DIR/build" --target spokepad >/dev/null
exec "$SOURCE_DIR/build/spokepad"
