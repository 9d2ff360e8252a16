#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# Sets up everything on a Debian 12 machine, builds Tarnwick and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh play
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_TESTS=OFF
cmake --build build -j"$(nproc)"
exec build/tarnwick --dir build/game "$@"
