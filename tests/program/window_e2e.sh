#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# The game played in a real window under Xvfb with X input events (keys,
# typing, pointer moves and clicks, a resize, the window manager's close
# request), step by step from the title to the farewell. After each step the
# window must show exactly what a headless run of the same input shows at that
# point; the window's audio goes to a file, where the unassigned key's beep
# must be found at its pitch and length.
# Usage: window_e2e.sh TARNWICK GAME_DIR
set -uo pipefail
bin="$1"
game="$2"
tools="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/program/desktop.sh
source "$tools/desktop.sh"
require_tools Xvfb xdotool xwd convert python3
work=$(mktemp -d)
xvfb="" game_pid=""
trap 'kill $game_pid $xvfb 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$game" "$work/window-game"
cp -r "$game" "$work/headless-game"
mkdir "$work/expected" "$work/shown"
seed=5
step_timeout=15  # seconds a step may take to show its picture

# The steps, each "name|input[|ms]". The input is a script line played in the
# window as X events (several lines joined by ";"), "close" (the window's
# close request; headless, Alt-Q asks the same question), "resize W H" (the
# window only) or nothing. Headless, each step is followed by ms (3000 unless
# given) of virtual time and its picture.
#
# While the outboard runs, every pass of the game's loop draws from the one
# random generator for its water inlet, so the window, running the same
# number of real milliseconds as passes, draws a different number of times
# than the headless run. Headless, the outboard therefore runs a minute
# before the boat moves: on this seed the inlet does not clog in that many
# passes, so it cannot in the window's few hundred either, and nothing after
# the start of the outboard draws from the generator.
steps=(
  "title|"
  "setup|key Enter"
  "pointer|mouse 300 200"
  "no-partner|click 560 132"
  "lake-3|click 100 38"
  "lake-1|click 100 18"
  "entry-form|click 540 315"
  "name|type Merrin Oakes"
  "named|key Enter"
  "letterboxed|resize 1440 1000"
  "day|key Enter"
  "jacket|click 50 20"
  "rod-box|click 50 90"
  "rod-3|click 100 53"
  "rod-in-hand|click 100 53 right"
  "drawers|click 50 100"
  "drawer-5|click 60 77"
  "baits|click 60 77 right"
  "bait-3|click 50 32"
  "colours|click 50 32 right"
  "colour-2|click 200 26"
  "rigged|click 200 26 right"
  "beep|key H"
  "cast|click 440 50"
  "outboard|key O|60000"
  "moved|key Z"
  "outboard-off|key O"
  "asked|close"
  "stayed|key N"
  "asked-again|close"
)

# --- The headless run: the same input as a script, a picture after each step.
headless_line() {  # one input as script lines
  case "$1" in
    close) echo "key Alt-Q" ;;
    resize*) ;;
    *) tr ';' '\n' <<<"$1" ;;
  esac
}
{
  n=0
  for step in "${steps[@]}"; do
    n=$((n + 1))
    IFS='|' read -r _ input ms <<<"$step"
    headless_line "$input"
    echo "wait ${ms:-3000}"
    echo "screenshot $work/expected/$n.png"
  done
  echo "key Y"  # the window's last input too
} >"$work/script"
"$bin" --headless --dir "$work/headless-game" --seed $seed --script "$work/script" \
  >"$work/headless.out" 2>&1
headless_code=$?

# --- The window.
fail() {
  echo "FAILED: $*"
  for out in headless xvfb window; do
    [ -s "$work/$out.out" ] && echo "--- $out output:" && cat "$work/$out.out"
  done
  exit 1
}
start_xvfb "$work" 1600x1200 || fail "Xvfb did not start"
# The game remembers its window and sound settings: these runs keep theirs
# apart from the user's and ask for every one the steps rely on.
export XDG_CONFIG_HOME="$work/config"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" \
  "$bin" --dir "$work/window-game" --seed $seed --windowed --scale 2 --aspect 4:3 \
  --integer-scaling off --sound >"$work/window.out" 2>&1 &
game_pid=$!
win=$(window_of "$game_pid")
[ -n "$win" ] || fail "no window appeared"
read -r win_w win_h < <(xdotool getwindowgeometry --shell "$win" |
  awk -F= '/^WIDTH/ {w = $2} /^HEIGHT/ {h = $2} END {print w, h}')
[ "$win_w x $win_h" = "1280 x 960" ] || fail "the window at scale 2 is $win_w x $win_h"
# The pointer into the window gives it the keyboard too.
xdotool mousemove --window "$win" 640 480
timeout 5 xdotool windowfocus --sync "$win" || fail "the window takes no keyboard focus"

x_key() {  # a key of the script language as an X key
  case "$1" in
    Enter) echo Return ;; Esc) echo Escape ;; Space) echo space ;; Backspace) echo BackSpace ;;
    PgUp) echo Prior ;; PgDn) echo Next ;; Ins) echo Insert ;; Del) echo Delete ;;
    Alt-*) echo "alt+${1#Alt-}" | tr '[:upper:]' '[:lower:]' ;;
    Ctrl-*) echo "ctrl+${1#Ctrl-}" ;;
    *) echo "$1" ;;
  esac
}
# The pointer goes by turns to the first and to the last window pixel that
# points at the game pixel, so a mapping one window pixel off either way
# shows in the pointer's picture.
pointer_moves=0
pointer_to() {  # game pixel X Y
  local at end=first
  [ $((pointer_moves++ % 2)) = 0 ] || end=last
  at=$(python3 "$tools/window_screen.py" at "$win" "$1" "$2" $end) || fail "no geometry"
  xdotool mousemove --window "$win" $at
}
play_line() {  # one input in the window
  local command args x y button
  read -r command args <<<"$1"
  case "$command" in
    key)
      if [ ${#args} -eq 1 ]; then xdotool type "$args"; else xdotool key "$(x_key "$args")"; fi ;;
    type) xdotool type --delay 30 "$args" ;;
    mouse) pointer_to $args ;;
    click)
      read -r x y button <<<"$args"
      pointer_to "$x" "$y"
      xdotool click "$([ "${button:-left}" = right ] && echo 3 || echo 1)" ;;
    close) python3 "$tools/window_close.py" "$win" || fail "the close request was not sent" ;;
    resize) xdotool windowsize "$win" $args ;;
    "") ;;
    *) fail "no window form for \"$1\"" ;;
  esac
}

start_ms=$(($(date +%s%N) / 1000000))
n=0
for step in "${steps[@]}"; do
  n=$((n + 1))
  IFS='|' read -r name input _ <<<"$step"
  IFS=';' read -ra lines <<<"$input"
  for line in "${lines[@]}"; do play_line "$line"; done
  [ -s "$work/expected/$n.png" ] || fail "the headless run left no picture for step $name"
  python3 "$tools/window_screen.py" match "$win" "$work/expected/$n.png" $step_timeout \
    "$work/shown/$n.png" || fail "step $n ($name)"
done
play_line "key Y"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then fail "the game still runs after the quit was confirmed"; fi
wait "$game_pid"
code=$?
game_pid=""
elapsed_ms=$(($(date +%s%N) / 1000000 - start_ms))

failures=0
check() {  # check NAME CONDITION...
  local what="$1"
  shift
  if ! "$@"; then
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}
farewell="Be a sport! Support CATCH & RELEASE!"
check "the headless run ends with exit 0 (got $headless_code)" [ "$headless_code" = 0 ]
check "the window's game ends with exit 0 (got $code)" [ "$code" = 0 ]
check "the window's game says farewell" grep -qF "$farewell" "$work/window.out"
# The disk audio driver takes the audio format the backend asks for: 48000
# 32-bit float samples a second, one channel. It writes a buffer of 512
# samples (10.7 ms) every 10 ms of real time, so its file runs up to 7 % ahead
# of the clock that timed the beep; on a loaded machine its thread may also
# write a buffer or two late, which shortens the beep in the file as much.
check "the beep sounds at 440 Hz for about 250 ms" \
  python3 "$tools/tone_check.py" "$work/audio.raw" 48000 440 3 220 290
echo "the window played ${#steps[@]} steps in $elapsed_ms ms"
[ $failures -eq 0 ] || exit 1
echo "1 passed, 0 failed"
