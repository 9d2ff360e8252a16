#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# The real window under Xvfb: the same script played in the window and
# headless must leave the same screen, and a key must get through.
# Usage: window.sh TARNWICK GAME_DIR
set -uo pipefail
bin="$1"
game="$2"
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed"
  exit 1
fi
work=$(mktemp -d)
# Each run gets its own copy of the game directory: both write records there.
cp -r "$game" "$work/window-game"
cp -r "$game" "$work/headless-game"
# Xvfb takes a free display number and writes it when it is ready.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
trap 'kill $game_pid $xvfb 2>/dev/null; rm -rf "$work"' EXIT
game_pid=""
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(cat "$work/display")"

cat >"$work/script" <<SCRIPT
wait 300
key Enter
key O
key Enter
key Enter
key Enter
wait 2500
key H
screenshot $work/window.png
SCRIPT
# The window's settings are remembered: kept apart from the user's.
DISPLAY="$display" XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy "$bin" --dir "$work/window-game" --mute --seed 3 \
  --script "$work/script" >"$work/window.out" 2>&1 &
game_pid=$!
for _ in $(seq 100); do [ -s "$work/window.png" ] && break; sleep 0.1; done
sleep 0.2
kill "$game_pid" 2>/dev/null

"$bin" --headless --dir "$work/headless-game" --seed 3 --script "$work/script" \
  --screenshot "$work/headless.png" >/dev/null 2>&1

status=0
if [ ! -s "$work/window.png" ]; then
  echo "FAILED: the window wrote no screenshot"; cat "$work/window.out"; status=1
elif ! cmp -s "$work/window.png" "$work/headless.png"; then
  echo "FAILED: the window and the headless run show different screens"; status=1
fi
[ $status -eq 0 ] && echo "1 passed, 0 failed"
exit $status
