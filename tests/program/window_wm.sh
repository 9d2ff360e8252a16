#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# The window on a desktop with a real window manager (openbox) under Xvfb,
# where fullscreen is the window manager's to grant:
# - Alt+Enter makes the window cover the screen and shows the same page
#   scaled to it, and a second Alt+Enter gives back the window at the size
#   the player gave it, which is remembered, with the same page;
# - the window manager's close request (its Alt+F4) and its title bar's
#   close button ask the game's quit question: N goes back, Y quits;
# - a run started with --fullscreen remembers fullscreen but no window size
#   of its own, even after a round trip out of fullscreen and back;
# - with integer scaling, windowed and fullscreen, at 4:3 and with square
#   pixels, every game pixel is a block of whole window pixels (each game
#   row exactly k window rows) in a rectangle centred between black bars.
# Every picture is checked against a headless run of the same keys.
# Usage: window_wm.sh TARNWICK GAME_DIR
set -uo pipefail
bin="$1"
game="$2"
tools="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/program/desktop.sh
source "$tools/desktop.sh"
require_tools Xvfb openbox xdotool xwd xwininfo convert python3
work=$(mktemp -d)
xvfb="" wm="" game_pid=""
trap 'kill $game_pid $wm $xvfb 2>/dev/null; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
cp -r "$game" "$work/headless-game"
mkdir "$work/expected" "$work/shown"
seed=7
screen_w=1920 screen_h=1080
step_timeout=15  # seconds a picture may take to show

fail() {
  echo "FAILED: $*"
  for out in headless xvfb wm window; do
    [ -s "$work/$out.out" ] && echo "--- $out output:" && tail -n 40 "$work/$out.out"
  done
  exit 1
}

# --- The pictures, from a headless run: the title, the quit question the
# window's close request asks, and the title again after N.
cat >"$work/script" <<SCRIPT
wait 3000
screenshot $work/expected/title.png
close
wait 1000
screenshot $work/expected/asked.png
key N
wait 1000
screenshot $work/expected/stayed.png
key Y
SCRIPT
"$bin" --headless --dir "$work/headless-game" --seed $seed --script "$work/script" \
  >"$work/headless.out" 2>&1 || fail "the headless run ended with exit $?"
for picture in title asked stayed; do
  [ -s "$work/expected/$picture.png" ] || fail "the headless run left no $picture picture"
done

# --- The desktop: an X server, and openbox, which runs its startup command
# once it manages the screen.
start_xvfb "$work" "${screen_w}x${screen_h}" || fail "Xvfb did not start"
# The window manager's own settings: the ones it ships with.
XDG_CONFIG_HOME="$work/wm-config" openbox --startup "touch $work/wm-ready" \
  >"$work/wm.out" 2>&1 &
wm=$!
for _ in $(seq 100); do [ -e "$work/wm-ready" ] && break; sleep 0.1; done
[ -e "$work/wm-ready" ] || fail "openbox did not start"

# --- One run of the game in a window.
run=0
start_game() {  # CONFIG_NAME OPTION...: opens the game's window as $win
  local config="$1"
  shift
  run=$((run + 1))
  rm -rf "$work/window-game"
  cp -r "$game" "$work/window-game"
  XDG_CONFIG_HOME="$work/$config" SDL_AUDIODRIVER=dummy \
    "$bin" --dir "$work/window-game" --seed $seed --mute "$@" >"$work/window.out" 2>&1 &
  game_pid=$!
  win=$(window_of "$game_pid")
  [ -n "$win" ] || fail "run $run ($*): no window appeared"
  timeout 5 xdotool windowactivate --sync "$win" >/dev/null 2>&1 ||
    fail "run $run: the window manager does not activate the window"
}
size_of() {
  xdotool getwindowgeometry --shell "$win" |
    awk -F= '/^WIDTH/ {w = $2} /^HEIGHT/ {h = $2} END {print w "x" h}'
}
expect_size() {  # WxH WHAT
  local size=""
  for _ in $(seq 100); do
    size=$(size_of)
    [ "$size" = "$1" ] && return 0
    sleep 0.1
  done
  fail "run $run: $2 is $size, not $1"
}
layout=letterbox  # how the run's window shows the page (window_screen.py)
expect_page() {  # PICTURE WHAT
  local out
  out=$(python3 "$tools/window_screen.py" match "$win" "$work/expected/$1.png" $step_timeout \
    "$work/shown/$run-$1.png" $layout) || fail "run $run: $2: $out"
  [ -n "$out" ] && echo "run $run, $2: $out"
  return 0
}
# The close button at the right end of the title bar, whose height is the
# distance from the frame's top to the window's.
click_close_button() {
  local frame fx fy fw wy
  frame=$(xwininfo -tree -id "$win" | awk '/Parent window id:/ {print $4}')
  read -r fx fy fw < <(xwininfo -id "$frame" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
         /Width:/ {w = $NF} END {print x, y, w}')
  wy=$(xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print $NF}')
  local title_h=$((wy - fy))
  [ "$title_h" -gt 4 ] || fail "run $run: the window has no title bar ($title_h pixels)"
  xdotool mousemove $((fx + fw - title_h / 2 - 2)) $((fy + title_h / 2)) click 1
}
ask_quit() {  # alt-f4|button: the window manager asks the window to close
  case "$1" in
    alt-f4) xdotool key alt+F4 ;;
    button) click_close_button ;;
  esac
  expect_page asked "the quit question after the window manager's close ($1)"
}
end_game() {  # answers Y to the quit question shown
  xdotool key y
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "run $run: the game still runs after Y"
  wait "$game_pid"
  local code=$?
  game_pid=""
  [ "$code" = 0 ] || fail "run $run: the game ended with exit $code"
  grep -qF "Be a sport! Support CATCH & RELEASE!" "$work/window.out" ||
    fail "run $run: the game did not say farewell"
}
expect_setting() {  # CONFIG_NAME LINE
  grep -qxF "$2" "$work/$1/tarnwick/settings.ini" ||
    fail "run $run: settings.ini does not say \"$2\": $(cat "$work/$1/tarnwick/settings.ini")"
}

start_ms=$(($(date +%s%N) / 1000000))

# Run 1: windowed at scale 2, given a size of the player's, to fullscreen
# and back, then closed twice.
start_game windowed --windowed --scale 2 --aspect 4:3 --integer-scaling off
expect_size 1280x960 "the window at scale 2"
expect_page title "the window at scale 2"
xdotool windowsize "$win" 1440 1000
expect_size 1440x1000 "the resized window"
expect_page title "the resized window"
xdotool key alt+Return
expect_size ${screen_w}x${screen_h} "the window after Alt+Enter"
expect_page title "fullscreen"
xdotool key alt+Return
expect_size 1440x1000 "the window after a second Alt+Enter"
expect_page title "back from fullscreen"
ask_quit alt-f4
xdotool key n
expect_page stayed "N to the quit question"
ask_quit button
end_game
expect_setting windowed "fullscreen = off"
expect_setting windowed "window-size = 1440x1000"

# Run 2: started fullscreen; out of it the window takes the scale's size.
start_game fullscreen --fullscreen --scale 2 --aspect 4:3 --integer-scaling off
expect_size ${screen_w}x${screen_h} "the window started with --fullscreen"
expect_page title "started fullscreen"
xdotool key alt+Return
expect_size 1280x960 "the window out of a fullscreen start"
expect_page title "out of a fullscreen start"
xdotool key alt+Return
expect_size ${screen_w}x${screen_h} "the window fullscreen again"
expect_page title "fullscreen again"
ask_quit alt-f4
end_game
expect_setting fullscreen "fullscreen = on"
expect_setting fullscreen "window-size = auto"

# Runs 3 and 4: integer scaling, windowed and fullscreen.
layout=integer
start_game integer --windowed --scale 2 --aspect 4:3 --integer-scaling on
expect_size 1280x960 "the window at scale 2"
expect_page title "integer scaling at 4:3, windowed"
xdotool key alt+Return
expect_size ${screen_w}x${screen_h} "the window after Alt+Enter"
expect_page title "integer scaling at 4:3, fullscreen"
ask_quit alt-f4
end_game
layout=integer-square
start_game integer --windowed --scale 2 --aspect square --integer-scaling on
expect_size 1280x700 "the square-pixel window at scale 2"
expect_page title "integer scaling with square pixels, windowed"
xdotool key alt+Return
expect_size ${screen_w}x${screen_h} "the window after Alt+Enter"
expect_page title "integer scaling with square pixels, fullscreen"
xdotool key alt+Return
expect_size 1280x700 "the square-pixel window back from fullscreen"
expect_page title "integer scaling with square pixels, back from fullscreen"
ask_quit button
end_game

elapsed_ms=$(($(date +%s%N) / 1000000 - start_ms))
echo "the window manager's desktop played $run runs in $elapsed_ms ms"
echo "1 passed, 0 failed"
