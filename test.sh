#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# Sets up everything on a Debian 12 machine, builds Tarnwick and runs every test:
#  1. the normal build (build/) and all its tests;
#  2. the same tests in a clang build with the address and undefined-behaviour
#     sanitizers (build-san/), which also builds the fuzz harnesses;
#  3. a short run of every fuzz harness in that build;
#  4. the browser build (build-web/), played in headless Chromium against
#     the desktop's headless runs;
#  5. the Windows build (build-windows/) and its zip (dist/), the tests, the
#     replays, the window and the unpacked zip run under Wine.
# `./test.sh --quick` stops after the first stage.
set -euo pipefail
cd "$(dirname "$0")"
quick=false
[ "${1:-}" = --quick ] && quick=true

tools/install-deps.sh test
jobs=$(nproc)

# Test runs keep their settings and data away from the player's own.
XDG_CONFIG_HOME=$(mktemp -d)
XDG_DATA_HOME=$(mktemp -d)
export XDG_CONFIG_HOME XDG_DATA_HOME
trap 'rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"' EXIT

stage() { printf '\n=== %s (%s)\n' "$1" "$(date +%T)"; }

stage "normal build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_TESTS=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
$quick && exit 0

stage "sanitizer build and tests"
# Any report of either sanitizer fails the test that caused it.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
CC=clang CXX=clang++ cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARNWICK_TESTS=ON -DTARNWICK_SANITIZE=ON -DTARNWICK_FUZZ=ON
cmake --build build-san -j"$jobs"
ctest --test-dir build-san --output-on-failure -j"$jobs"

stage "short fuzz runs"
tools/fuzz.sh --build-dir build-san --seconds 15

stage "browser build and test"
tools/web.sh build
python3 tests/web/browser_check.py build/tarnwick build-web-obj/data/game

stage "Windows build and tests under Wine"
tools/windows.sh package  # builds first
tools/windows.sh test
stage "all tests passed"
