#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# The real window under Xvfb: the same script played in the window and
# headless must leave the same screen, and a key must get through.
# Usage: window.sh TARNWICK GAME_DIR
set -uo pipefail
bin="$1"
game="$2"
# shellcheck source=tests/program/desktop.sh
source "$(dirname "$0")/desktop.sh"
require_tools Xvfb
work=$(mktemp -d)
# Each run gets its own copy of the game directory: both write records there.
cp -r "$game" "$work/window-game"
cp -r "$game" "$work/headless-game"
xvfb="" game_pid=""
trap 'kill $game_pid $xvfb 2>/dev/null; rm -rf "$work"' EXIT
if ! start_xvfb "$work" 1280x1024; then
  echo "FAILED: Xvfb did not start"
  exit 1
fi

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
XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy "$bin" --dir "$work/window-game" --mute --seed 3 \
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
