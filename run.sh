#!/usr/bin/env bash
# Sets up, builds and starts SPOKEPAD with its data files in the current directory.
# SPOKEPAD_OWNER="Name" sets the owner name built into the reports.
set -euo pipefail
SOURCE_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$SOURCE_DIR/scripts/setup.sh"
CONFIGURE=(-S "$SOURCE_DIR" -B "$SOURCE_DIR/build")
# Ninja for a new build folder; an existing one keeps the generator it has.
[ -f "$SOURCE_DIR/build/CMakeCache.txt" ] || CONFIGURE+=(-G Ninja)
if [ -n "${SPOKEPAD_OWNER:-}" ]; then CONFIGURE+=("-DOwnerName=$SPOKEPAD_OWNER"); fi
cmake "${CONFIGURE[@]}" >/dev/null
cmake --build "$SOURCE_DIR/build" --target spokepad >/dev/null
exec "$SOURCE_DIR/build/spokepad"
