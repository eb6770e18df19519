#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when missing.
# Quiet when everything is there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libncurses-dev
  libchafa-dev libglib2.0-dev
  libpng-dev
  libcups2-dev cups-daemon cups-client
  hershey-fonts-data
  libgtest-dev libbenchmark-dev
  libvterm-dev libfaketime
  clang libclang-rt-14-dev
  tmux ncurses-term
  groff-base man-db
  # Only the peers bench/big_diary measures against; it leaves a comparison
  # out when its peer is missing, and nothing else uses them.
  sqlite3 imagemagick
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
