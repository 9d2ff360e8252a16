#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# CPU used while idle: the windowed game sitting in its first day's main
# loop, next to a bare idle loop and a loop that only polls, in one run under
# Xvfb. The idle row of bench/run_all.sh.
# Usage: bench/idle_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
IDLE_SECONDS="${2:-5}" exec "$(dirname "$0")/run_all.sh" "${1:-build}" idle
