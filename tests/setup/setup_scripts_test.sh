#!/usr/bin/env bash
# run.sh, test.sh and scripts/setup.sh against stand-ins for apt-get, sudo,
# npm, id, dpkg-query, cmake and ctest placed first (and alone) on PATH, so
# that the paths where an install fails or cannot start are checked without
# the network and without root. Each case runs a copy of the scripts in a
# folder of its own.
#
#   setup_scripts_test.sh SOURCE_DIR
set -uo pipefail
SOURCE_DIR="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
FAILURES=0

fail() {
  echo "FAIL [$CASE]: $*" >&2
  FAILURES=$((FAILURES + 1))
}
expect_in() {  # FILE TEXT: the file holds the text
  grep -qF -- "$2" "$1" 2>/dev/null || fail "$(basename "$1") lacks '$2'; it holds: $(cat "$1" 2>/dev/null)"
}
expect_not_in() {
  ! grep -qF -- "$2" "$1" 2>/dev/null || fail "$(basename "$1") holds '$2'"
}
expect_success() { [ "$CODE" -eq 0 ] || fail "exit code $CODE, not 0"; }
expect_failure() { [ "$CODE" -ne 0 ] || fail "exit code 0"; }

# A fresh copy of the scripts and a PATH holding the stand-ins and the few
# real tools the scripts use, nothing else (so no real sudo or npm).
new_case() {
  CASE="$1"
  TREE="$WORK/$CASE"
  BIN="$TREE/bin"
  mkdir -p "$TREE/src/scripts" "$TREE/src/build" "$BIN"
  cp "$SOURCE_DIR/run.sh" "$SOURCE_DIR/test.sh" "$TREE/src/"
  cp "$SOURCE_DIR/scripts/setup.sh" "$TREE/src/scripts/"
  for tool in bash dirname grep mkdir tail tee sed cat nproc basename; do
    ln -s "$(command -v "$tool")" "$BIN/$tool"
  done
  stand_in dpkg-query '[ -n "${FAKE_INSTALLED:-}" ] && echo "install ok installed"; exit 0'
  stand_in id 'echo "${FAKE_UID:-0}"'
  stand_in apt-get 'echo "$*" >>"$LOGS/apt.log"
    if [ -n "${FAKE_APT_FAILS:-}" ]; then echo "E: Failed to fetch http://deb.debian.org/x" >&2; exit 100; fi'
  stand_in npm 'echo "$*" >>"$LOGS/npm.log"
    if [ -n "${FAKE_NPM_FAILS:-}" ]; then echo "npm ERR! code SELF_SIGNED_CERT_IN_CHAIN" >&2; exit 1; fi'
  stand_in cmake 'if [ -n "${FAKE_BUILD_FAILS:-}" ]; then echo "main.cpp:1:1: error: the compiler says why"; exit 1; fi'
  stand_in ctest 'echo "ctest $*" >>"$LOGS/ctest.log"
    if [ -n "${FAKE_CTEST_FAILS:-}" ]; then echo "50% tests passed, 3 tests failed out of 6"; exit 8; fi
    echo "      Start  1: Suite.ATestWithAVeryLongName"
    echo "1/7 Test  #1: Suite.ATestWithAVeryLongName ...............   Passed    0.01 sec"
    echo "100% tests passed, 0 tests failed out of 7"'
  printf '#!/bin/sh\necho "the program started"\n' >"$TREE/src/build/spokepad"
  printf '#!/bin/sh\nexit 0\n' >"$TREE/src/scripts/tidy.sh"
  chmod +x "$TREE/src/build/spokepad" "$TREE/src/scripts/tidy.sh"
}
stand_in() {  # NAME BODY
  printf '#!%s\nLOGS=%q\n%s\n' "$(command -v bash)" "$TREE" "$2" >"$BIN/$1"
  chmod +x "$BIN/$1"
}
# Runs a script of the copy with the stand-ins; its output in out.txt and
# err.txt, its exit code in CODE.
run() {
  (cd "$TREE/src" && env -i HOME="$TREE" PATH="$BIN" FAKE_INSTALLED="${FAKE_INSTALLED:-}" \
    FAKE_UID="${FAKE_UID:-0}" FAKE_APT_FAILS="${FAKE_APT_FAILS:-}" \
    FAKE_NPM_FAILS="${FAKE_NPM_FAILS:-}" FAKE_CTEST_FAILS="${FAKE_CTEST_FAILS:-}" \
    FAKE_BUILD_FAILS="${FAKE_BUILD_FAILS:-}" "$@") \
    >"$TREE/out.txt" 2>"$TREE/err.txt"
  CODE=$?
}

# run.sh asks apt for the program's packages alone, never runs npm, and
# says what it installs and builds.
new_case run-installs-the-program-only
run ./run.sh
expect_success
expect_in "$TREE/out.txt" "the program started"
expect_in "$TREE/apt.log" "install -y -qq --no-install-recommends build-essential"
expect_in "$TREE/apt.log" "libncurses-dev"
expect_in "$TREE/apt.log" "libgeographiclib-dev"
for test_package in libgtest-dev libvterm-dev nodejs npm clang imagemagick sqlite3 cups-daemon xterm xvfb; do
  expect_not_in "$TREE/apt.log" " $test_package"
done
[ ! -e "$TREE/npm.log" ] || fail "run.sh ran npm: $(cat "$TREE/npm.log")"
expect_in "$TREE/err.txt" "Installing 16 Debian packages"

# Nothing to install: not a word, no apt.
new_case nothing-missing-is-quiet
FAKE_INSTALLED=1 run ./scripts/setup.sh program
expect_success
[ ! -s "$TREE/err.txt" ] || fail "said: $(cat "$TREE/err.txt")"
[ ! -e "$TREE/apt.log" ] || fail "asked apt: $(cat "$TREE/apt.log")"

# test.sh's set-up adds the test set and the FIT SDK.
new_case tests-add-the-test-set
run ./scripts/setup.sh tests
expect_success
expect_in "$TREE/apt.log" "libgtest-dev"
expect_in "$TREE/apt.log" "libncurses-dev"
expect_in "$TREE/apt.log" "xvfb xterm x11-utils xdotool xfonts-base"
expect_in "$TREE/npm.log" "install --prefix"

# Each failure names itself on the screen, with apt's or npm's own words,
# and ends with a code that is not 0.
for failing in apt npm; do
  new_case "$failing-fails"
  if [ "$failing" = apt ]; then
    FAKE_APT_FAILS=1 run ./scripts/setup.sh tests
    expect_in "$TREE/err.txt" "E: Failed to fetch"
    expect_in "$TREE/err.txt" "installing the Debian packages failed"
  else
    FAKE_NPM_FAILS=1 run ./scripts/setup.sh tests
    expect_in "$TREE/err.txt" "npm ERR! code SELF_SIGNED_CERT_IN_CHAIN"
    expect_in "$TREE/err.txt" "npm could not install the FIT SDK"
    expect_in "$TREE/err.txt" "cafile"
  fi
  expect_failure
  expect_in "$TREE/err.txt" "run this again"
done
new_case run-stops-when-apt-fails
FAKE_APT_FAILS=1 run ./run.sh
expect_failure
expect_not_in "$TREE/out.txt" "the program started"

# A build that fails shows the compiler's lines and says where the rest are;
# the program does not start.
new_case run-build-fails
FAKE_INSTALLED=1 FAKE_BUILD_FAILS=1 run ./run.sh
expect_failure
expect_in "$TREE/err.txt" "main.cpp:1:1: error: the compiler says why"
expect_in "$TREE/err.txt" "the build failed"
expect_not_in "$TREE/out.txt" "the program started"

# Without root and without sudo: the packages and the command, exit 1.
new_case no-root-no-sudo
FAKE_UID=1000 run ./scripts/setup.sh program
[ "$CODE" -eq 1 ] || fail "exit code $CODE, not 1"
expect_in "$TREE/err.txt" "16 Debian packages are missing: build-essential cmake"
expect_in "$TREE/err.txt" "  apt-get install build-essential cmake ninja-build"
[ ! -e "$TREE/apt.log" ] || fail "asked apt: $(cat "$TREE/apt.log")"

# Without root, with sudo: apt through sudo.
new_case no-root-with-sudo
stand_in sudo 'echo "$*" >>"$LOGS/sudo.log"; exec "$@"'
FAKE_UID=1000 run ./scripts/setup.sh program
expect_success
expect_in "$TREE/sudo.log" "apt-get install"

# test.sh ends on one line: what ran and that it passed, or which step failed.
new_case test-run-closing-line
FAKE_INSTALLED=1 run ./test.sh
expect_success
last="$(tail -n 1 "$TREE/err.txt")"
[ "$last" = "test.sh: everything passed: 7 tests plain, 7 under ASan+UBSan, 7 under TSan, clang-tidy clean, no fuzz targets" ] ||
  fail "last line: $last"
# Each test's line goes to the log, not to the screen.
expect_not_in "$TREE/out.txt" "Suite.ATestWithAVeryLongName"
expect_in "$TREE/src/build-logs/plain.log" "1/7 Test  #1: Suite.ATestWithAVeryLongName"
expect_in "$TREE/out.txt" "100% tests passed, 0 tests failed out of 7"
new_case test-run-names-the-failed-step
FAKE_INSTALLED=1 FAKE_CTEST_FAILS=1 run ./test.sh
expect_failure
last="$(tail -n 1 "$TREE/err.txt")"
[ "$last" = "test.sh: FAILED while running the tests of the plain build (exit 8); the lines above say why" ] ||
  fail "last line: $last"

# The README's command for building by hand installs exactly the packages
# run.sh installs.
CASE=readme-lists-the-program-packages
words() { tr -s ' \\\n' '\n\n' | grep -v -E '^(sudo|apt-get|install|)$' | sort; }
from_setup="$(sed -n '/^PROGRAM_PACKAGES=(/,/^)/p' "$SOURCE_DIR/scripts/setup.sh" |
  grep -v -E '^ *#|PROGRAM_PACKAGES=\(|^\)' | words)"
from_readme="$(sed -n '/^sudo apt-get install build-essential/,/^```/p' "$SOURCE_DIR/README.md" |
  grep -v '^```' | words)"
[ -n "$from_setup" ] && [ "$from_setup" = "$from_readme" ] ||
  fail "README lists: $(echo $from_readme); setup.sh installs: $(echo $from_setup)"

[ "$FAILURES" -eq 0 ] || exit 1
echo "all cases passed"
