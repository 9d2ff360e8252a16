#!/usr/bin/env bash
# CPU used while idle: the windowed game sitting in its main loop for 10 s,
# next to a loop that only polls the devices and one that sleeps 1 ms per
# poll, all in one run under Xvfb.
# Usage: bench/idle_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build="${1:-build}"
seconds="${2:-10}"
cmake --build "$build" --target tarnwick idle_loop -j"$(nproc)" >/dev/null
display=:77
Xvfb $display -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy

cpu_of() {  # utime + stime of a process in seconds
  awk -v hz="$(getconf CLK_TCK)" '{print ($14 + $15) / hz}' "/proc/$1/stat"
}

dir=$(mktemp -d)
"$build/tarnwick" --dir "$build/game" --mute >/dev/null 2>&1 &
game=$!
sleep 1
xdotool search --sync --name Tarnwick windowactivate --sync >/dev/null 2>&1 || true
xdotool key Return
sleep 4  # the stocking pause, then the day starts and the main loop idles
before=$(cpu_of $game)
sleep "$seconds"
after=$(cpu_of $game)
kill $game 2>/dev/null || true
wait $game 2>/dev/null || true
rm -rf "$dir"
awk -v a="$after" -v b="$before" -v s="$seconds" \
  'BEGIN { printf "game main loop: %.1f %% of one core\n", 100 * (a - b) / s }'

"$build/idle_loop" poll "$seconds"
"$build/idle_loop" sleep1 "$seconds"
"$build/idle_loop" idle "$seconds"

# Key to screen: keys sent a quarter of a second apart while the loop idles.
"$build/idle_loop" latency 6 &
bench=$!
sleep 1.5
for i in $(seq 1 16); do xdotool key a; sleep 0.25; done
wait $bench
