#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# The options panel in a real window under Xvfb: F11 opens it over the game,
# each setting is changed with the keys (and one with a click) and must be
# applied at once and written to settings.ini; closed again, the window must
# show the game's screen exactly as before and the game's own screenshot
# (F12) must not have changed; the settings must survive the end of the run.
# Usage: window_panel.sh TARNWICK GAME_DIR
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
cp -r "$game" "$work/game"
settings="$work/config/tarnwick/settings.ini"
step_timeout=10

fail() {
  echo "FAILED: $*"
  for out in xvfb window; do
    [ -s "$work/$out.out" ] && echo "--- $out output:" && cat "$work/$out.out"
  done
  [ -f "$settings" ] && echo "--- settings.ini:" && cat "$settings"
  exit 1
}

start_xvfb "$work" 2000x1600 || fail "Xvfb did not start"
export XDG_CONFIG_HOME="$work/config"

# The setup screen waits for its input without end. The script's last
# screenshot falls due 8 s of the game's time after the first: the panel,
# open longer than that, must not let it come before the panel closes.
cat >"$work/script" <<SCRIPT
wait 300
key Enter
wait 1500
screenshot $work/ready.png
wait 8000
screenshot $work/later.png
SCRIPT
# Started in the work folder: a printer file typed in the panel is named
# relative to it.
(cd "$work" && SDL_AUDIODRIVER=dummy exec "$bin" --dir "$work/game" --seed 4 --windowed \
  --scale 2 --aspect 4:3 --integer-scaling off --volume 100 --mute --printer "" \
  --script "$work/script" >"$work/window.out" 2>&1) &
game_pid=$!
for _ in $(seq 100); do [ -s "$work/ready.png" ] && break; sleep 0.05; done
[ -s "$work/ready.png" ] || fail "the window wrote no screenshot"
ms() { echo $(($(date +%s%N) / 1000000)); }
ready_ms=$(ms)
win=$(window_of "$game_pid")
[ -n "$win" ] || win=$(xdotool search --onlyvisible --name Tarnwick | head -1)
[ -n "$win" ] || fail "no window found"
xdotool mousemove --window "$win" 20 20
timeout 5 xdotool windowfocus --sync "$win" || fail "the window takes no keyboard focus"

size_is() {  # W H: the window's size, waited for
  local w h
  for _ in $(seq 50); do
    read -r w h < <(xdotool getwindowgeometry --shell "$win" |
      awk -F= '/^WIDTH/ {w = $2} /^HEIGHT/ {h = $2} END {print w, h}')
    [ "$w $h" = "$1 $2" ] && return 0
    sleep 0.1
  done
  fail "the window is $w x $h, not $1 x $2"
}
setting_is() {  # "name = value": the line in settings.ini, waited for
  for _ in $(seq 50); do
    grep -qxF "$1" "$settings" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "settings.ini does not hold \"$1\""
}
f12_shot() {  # the game's own screenshot, as the file F12 wrote
  local before after
  before=$(ls "$work/game"/tarnwick-*.png 2>/dev/null | wc -l)
  xdotool key F12
  for _ in $(seq 50); do
    after=$(ls "$work/game"/tarnwick-*.png 2>/dev/null | wc -l)
    [ "$after" -gt "$before" ] && break
    sleep 0.1
  done
  [ "$after" -gt "$before" ] || fail "F12 wrote no screenshot"
  ls -t "$work/game"/tarnwick-*.png | head -1
}
# The game's pointer is on the page now: the picture to keep is the game's
# own screenshot of it.
sleep 1
shot_before=$(f12_shot)
cp "$shot_before" "$work/before.png"
python3 "$tools/window_screen.py" match "$win" "$work/before.png" $step_timeout "$work/shown.png" ||
  fail "the window does not show the game's screenshot"

# Open: the panel covers part of the page.
xdotool key F11
opened_ms=$(ms)
python3 "$tools/window_screen.py" match "$win" "$work/before.png" 1 "$work/panel.png" >/dev/null &&
  fail "F11 showed no panel"
# The game's screenshot taken with the panel open is the game's alone.
shot_open=$(f12_shot)
cmp -s "$shot_before" "$shot_open" || fail "the game's screenshot changed with the panel open"

# Each row in turn, from the top: window size, fullscreen, screen shape,
# integer scaling, volume, mute, printer.
xdotool key Right
setting_is "scale = 3"
size_is 1920 1440
xdotool key Down Return
# Without a window manager the X server leaves the window's size as it is.
setting_is "fullscreen = on"
xdotool key Return
setting_is "fullscreen = off"
size_is 1920 1440
xdotool key Down Return
setting_is "aspect = square"
size_is 1920 1050
xdotool key Left
setting_is "aspect = 4:3"
size_is 1920 1440
xdotool key Down Return
setting_is "integer-scaling = on"
xdotool key Down Left Left Left
setting_is "volume = 70"
xdotool key Down Return
setting_is "mute = off"
# Typing on the printer row starts a new destination; letters typed here
# are not the game's.
xdotool key Down
xdotool type --delay 30 "prints.txt"
xdotool key Return
setting_is "printer = $work/prints.txt"
# A click on the mute row's value turns it back.
read -r mx my < <(python3 "$tools/window_screen.py" at "$win" 387 194 first)
xdotool mousemove --window "$win" "$mx" "$my" click 1
setting_is "mute = on"

# Closed with Esc: the same screen (shown now in whole multiples, as the
# panel turned integer scaling on); again with F11 after opening with F11.
while [ $(($(ms) - opened_ms)) -lt 9000 ]; do sleep 0.2; done
xdotool key Escape
closed_ms=$(ms)
python3 "$tools/window_screen.py" match "$win" "$work/before.png" $step_timeout "$work/after.png" integer ||
  fail "the window's screen changed under the panel (what it showed: after.png)"
# The game's clock stood still behind the panel: the script's last
# screenshot comes the rest of its 8 s after the panel closed, not at once
# (a second allowed for the moments the script's screenshot and F11 were
# seen late).
for _ in $(seq 300); do [ -s "$work/later.png" ] && break; sleep 0.05; done
[ -s "$work/later.png" ] || fail "the game's clock did not go on after the panel"
later_ms=$(ms)
rest=$((8000 - (opened_ms - ready_ms) - 1000))
[ $((later_ms - closed_ms)) -ge $rest ] ||
  fail "the game's clock ran on behind the panel ($((later_ms - closed_ms)) ms after it closed, not $rest)"
xdotool key F11
python3 "$tools/window_screen.py" match "$win" "$work/before.png" 1 "$work/panel.png" integer >/dev/null &&
  fail "F11 did not open the panel again"
xdotool key F11
python3 "$tools/window_screen.py" match "$win" "$work/before.png" $step_timeout "$work/after.png" integer ||
  fail "F11 did not close the panel"
shot_after=$(f12_shot)
cmp -s "$shot_before" "$shot_after" || fail "the game's screenshot changed after the panel"

# The end of the run keeps what the panel chose.
python3 "$tools/window_close.py" "$win" || fail "the close request was not sent"
sleep 1
xdotool key y
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end"
game_pid=""
for line in "scale = 3" "window-size = auto" "fullscreen = off" "aspect = 4:3" \
  "integer-scaling = on" "volume = 70" "mute = on" "printer = $work/prints.txt"; do
  grep -qxF "$line" "$settings" || fail "at the end settings.ini does not hold \"$line\""
done
echo "1 passed, 0 failed"
