#!/usr/bin/env bash
# Installs the Debian packages SPOKEPAD needs, when missing, and says so.
# Quiet when everything is there.
#
#   scripts/setup.sh program   what the program is built from and runs with (run.sh)
#   scripts/setup.sh tests     that, the test set, and the FIT SDK the tests write
#                              their FIT files with (test.sh)
set -euo pipefail

# What building and running the program takes, and nothing more: a first
# start should not wait for the test set.
PROGRAM_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libncurses-dev ncurses-term
  libchafa-dev libglib2.0-dev
  libpng-dev
  # The printed report's PDF (cairo, opened at run time) and its font.
  libcairo2-dev fonts-dejavu-core
  libexpat1-dev libgeographiclib-dev libarchive-dev
  libcups2-dev
  hershey-fonts-data
)
# What the tests, the benchmarks and the checks add.
TEST_PACKAGES=(
  cups-daemon cups-client
  cups-filters poppler-utils locales
  libgtest-dev libbenchmark-dev
  libvterm-dev libfaketime
  clang libclang-rt-14-dev clang-tidy
  tmux
  # A real xterm on an X server of the test's own; xterm's font comes with
  # xfonts-base, only a recommendation of the server.
  xvfb xterm x11-utils xdotool xfonts-base
  groff-base man-db
  nodejs python3-geographiclib
  # Only the peers bench/big_diary measures against; it leaves a comparison
  # out when its peer is missing, and nothing else uses them.
  sqlite3 imagemagick
)

say() { echo "spokepad setup: $*" >&2; }

case "${1:-}" in
  program) PACKAGES=("${PROGRAM_PACKAGES[@]}") ;;
  tests)
    PACKAGES=("${PROGRAM_PACKAGES[@]}" "${TEST_PACKAGES[@]}")
    # npm comes with some builds of nodejs and is a package of its own in Debian.
    command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
    ;;
  *)
    say "usage: $0 program|tests"
    exit 2
    ;;
esac

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -ne 0 ]; then
  SUDO=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      say "${#missing[@]} Debian packages are missing: ${missing[*]}"
      say "install them as root, then run this again:"
      echo "  apt-get install ${missing[*]}" >&2
      exit 1
    fi
    SUDO=(sudo)
  fi
  say "Installing ${#missing[@]} Debian packages (a few minutes; longer on a slow network)…"
  export DEBIAN_FRONTEND=noninteractive
  # apt's own errors reach the screen; only its progress is kept quiet.
  if ! "${SUDO[@]}" apt-get update -qq || ! "${SUDO[@]}" apt-get install -y -qq \
    --no-install-recommends "${missing[@]}" >/dev/null; then
    say "installing the Debian packages failed (apt-get's errors are above)."
    say "Check the network and the apt sources (a proxy: Acquire::http::Proxy), then run this again."
    exit 1
  fi
fi

[ "$1" = tests ] || exit 0

# The FIT format's own SDK, which writes the FIT files of the import tests
# (tests only: the program reads FIT files with its own decoder).
FIT_FIXTURES="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/fixtures/fit"
if [ ! -d "$FIT_FIXTURES/node_modules/@garmin/fitsdk" ]; then
  say "Installing the FIT SDK for the tests into $FIT_FIXTURES (under a minute)…"
  # npm's errors reach the screen; its progress and notices do not.
  if ! npm install --prefix "$FIT_FIXTURES" --no-audit --no-fund --loglevel=error >/dev/null; then
    say "npm could not install the FIT SDK (its errors are above)."
    say "Check the network; behind a proxy set npm's proxy (npm config set proxy URL) and,"
    say "where the proxy has its own certificate, npm config set cafile FILE. Then run this again."
    exit 1
  fi
fi
