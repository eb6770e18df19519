#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when missing.
# Quiet when everything is there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libncurses-dev
  libchafa-dev libglib2.0-dev
  libpng-dev
  # The printed report's PDF (cairo, opened at run time) and its font.
  libcairo2-dev fonts-dejavu-core
  libexpat1-dev libgeographiclib-dev libarchive-dev
  libcups2-dev cups-daemon cups-client
  cups-filters poppler-utils locales
  hershey-fonts-data
  libgtest-dev libbenchmark-dev
  libvterm-dev libfaketime
  clang libclang-rt-14-dev clang-tidy
  tmux ncurses-term
  groff-base man-db
  nodejs python3-geographiclib
  # Only the peers bench/big_diary measures against; it leaves a comparison
  # out when its peer is missing, and nothing else uses them.
  sqlite3 imagemagick
)
# npm comes with some builds of nodejs and is a package of its own in Debian.
command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The FIT format's own SDK, which writes the FIT files of the import tests
# (tests only: the program reads FIT files with its own decoder).
FIT_FIXTURES="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/fixtures/fit"
if [ ! -d "$FIT_FIXTURES/node_modules/@garmin/fitsdk" ]; then
  echo "Installing the FIT SDK for the tests into $FIT_FIXTURES"
  npm install --prefix "$FIT_FIXTURES" --no-audit --no-fund --silent >/dev/null
fi
