#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# Runs the benchmarks and prints their results as rows of the Markdown table
# in bench/README.md, after a line that names the machine. The windowed ones
# run under a private Xvfb. Every game run starts from a fresh copy of the
# game directory.
# Usage: bench/run_all.sh BUILD_DIR [ROW...]
#   rows: idle present latency startup memory tournament browser (default: all)
# The browser row measures the page tools/web.sh built into build-web/, in
# headless Chromium.
# IDLE_SECONDS (default 5) is the length of each of the three idle samples.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="$(cd "${1:?usage: bench/run_all.sh BUILD_DIR [ROW...]}" && pwd)"
shift
rows=("$@")
[ ${#rows[@]} -eq 0 ] && rows=(idle present latency startup memory tournament browser)
idle_seconds="${IDLE_SECONDS:-5}"

cmake --build "$build" -j3 --target tarnwick idle_loop present_cost run_timed >/dev/null
cmake --build "$build" -j3 --target key_latency title_time >/dev/null 2>&1 ||
  echo "key_latency and title_time are not built (XTest headers missing: libxtst-dev)" >&2
tarnwick="$build/tarnwick"
game="$build/game"
bin="$build/bench"

work=$(mktemp -d)
# Windowed runs remember their settings: keep them out of the user's, and
# the user's out of the figures.
export XDG_CONFIG_HOME="$work/config"
window_options=(--windowed --scale 2 --aspect 4:3 --integer-scaling off --mute)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# --- The display ---------------------------------------------------------------

start_xvfb() {
  local n
  for _ in $(seq 20); do
    n=$((200 + RANDOM % 500))
    [ -e "/tmp/.X11-unix/X$n" ] || break
  done
  # A black root window, so a window that shows nothing yet reads as black.
  Xvfb ":$n" -screen 0 1280x1024x24 -br -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  export DISPLAY=":$n" SDL_AUDIODRIVER=dummy
}

# --- The game --------------------------------------------------------------------

# The keys that take a new game from the title into the first day, as the
# whole-run tests have them (kIntoFirstDay, in a header of tests/shell/).
lead_in() {
  local text
  text=$(sed -n 's/.*kIntoFirstDay = "\(.*\)";.*/\1/p' "$root"/tests/shell/*.h | head -1)
  if [ -z "$text" ]; then
    echo "kIntoFirstDay not found in tests/shell/*.h" >&2
    exit 1
  fi
  printf '%b' "$text"
}
lead_in >"$work/lead-in.script"
{ lead_in; cat "$root/tests/replays/three_day_tournament.script"; } >"$work/tournament.script"

fresh_dir() {
  local dir
  dir=$(mktemp -d -p "$work")
  cp "$game"/* "$dir"/
  echo "$dir"
}

# Starts the windowed game on a fresh directory and waits until the first
# day is on screen and the main loop idles. Sets game_pid.
start_game_in_day() {
  local dir
  dir=$(fresh_dir)
  "$tarnwick" --dir "$dir" "${window_options[@]}" --seed 7 --script "$work/lead-in.script" \
    >/dev/null 2>&1 &
  game_pid=$!
  pids+=("$game_pid")
  sleep 5  # start-up, the stocking pause, then the day is drawn
}

stop_game() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
}

# CPU time of every thread of a process, in nanoseconds.
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'
}

# The line of a benchmark's output that starts with "$1: ", without that,
# and any line that tells of runs that failed.
take() {
  awk -v p="$1: " 'index($0, p) == 1 { r = substr($0, length(p) + 1) }
    /failed|never showed|showed nothing/ { f = f "; " $0 } END { print r f }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

row() { printf '| %s | `%s` | %s | %s |\n' "$1" "$2" "$3" "$4"; }
cmd() { echo "bench/run_all.sh BUILD $1"; }

# --- Rows ----------------------------------------------------------------------

row_idle() {
  start_game_in_day
  local samples=() before after
  for _ in 1 2 3; do
    before=$(cpu_ns "$game_pid")
    sleep "$idle_seconds"
    after=$(cpu_ns "$game_pid")
    samples+=("$(awk -v a="$after" -v b="$before" -v s="$idle_seconds" \
      'BEGIN { printf "%.2f", (a - b) / 1e7 / s }')")
  done
  stop_game
  local game_pct poll idle
  game_pct=$(printf '%s\n' "${samples[@]}" | median)
  poll=$("$bin/idle_loop" poll "$idle_seconds" | sed -n 's/^poll: \([0-9.]*\) %.*/\1/p')
  idle=$("$bin/idle_loop" idle "$idle_seconds" | sed -n 's/^idle: \([0-9.]*\) %.*/\1/p')
  row "CPU while the game idles in its main loop (first day, windowed)" "$(cmd idle)" \
    "$game_pct % of one core (median of 3 x ${idle_seconds} s)" "below 2 %"
  row "the same wait in a bare loop / a loop that only polls" "$(cmd idle)" \
    "$idle % / $poll % of one core" "(comparison)"
}

row_present() {
  local out
  out=$("$bin/present_cost" 300 || true)
  local renderer present copy lookup upload
  renderer=$(echo "$out" | sed -n 's/^renderer \([^,]*\), window \([0-9]* x [0-9]*\).*/\1, \2/p')
  pick() { echo "$out" | awk -v k="$1" '$1 == k { printf "%s us (p95 %s)", $3, $6 }'; }
  ratio() { echo "$out" | awk -v k="$1" '$1 == k { print $8 }'; }
  row "present one frame: lookup, texture, scale, present ($renderer)" "$(cmd present)" \
    "$(pick present), $(ratio present) x the frame copy" "within 3 x a plain copy"
  row "of which the upload (compare, palette lookup, texture update of the changed rows)" \
    "$(cmd present)" "$(pick upload), $(ratio upload) x the frame copy" "within 3 x a plain copy"
  row "the upload after a palette change (every row looked up and updated)" "$(cmd present)" \
    "$(pick upload-all), $(ratio upload-all) x the frame copy" "within 3 x a plain copy"
  row "memcpy of the 32-bit frame / of the 640 x 350 page" "$(cmd present)" \
    "$(pick frame-copy) / $(pick page-copy)" "(comparison)"
}

row_latency() {
  start_game_in_day
  local out
  out=$("$bin/key_latency" 40 | take "key to screen" || true)
  stop_game
  row "key to screen: cursor key typed into the window to the pointer moved on screen" \
    "$(cmd latency)" "$out" "one refresh, 16.7 ms"
}

row_startup() {
  local window headless
  window=$("$bin/title_time" 10 "$game" -- "$tarnwick" --dir @DIR@ "${window_options[@]}" |
    take title || true)
  headless=$("$bin/run_timed" 10 "$game" -- "$tarnwick" --headless --dir @DIR@ |
    take time || true)
  row "start to the title picture shown, windowed" "$(cmd startup)" "$window" "under 150 ms"
  row "start to the first idle on the title, headless (the run ends there)" "$(cmd startup)" \
    "$headless" "under 150 ms"
}

# Peak resident memory of the windowed game after the title and a few
# seconds of the first day, with the renderer SDL picks and with SDL's own
# software path on the window surface (no OpenGL).
windowed_peak_mb() {
  start_game_in_day
  local kb
  kb=$(awk '/^VmHWM:/ { print $2 }' /proc/"$game_pid"/status)
  stop_game
  awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }'
}

row_memory() {
  local picked software headless
  picked=$(windowed_peak_mb)
  software=$(SDL_FRAMEBUFFER_ACCELERATION=0 SDL_RENDER_DRIVER=software windowed_peak_mb)
  headless=$("$bin/run_timed" 5 "$game" -- "$tarnwick" --headless --dir @DIR@ \
    --script "$work/lead-in.script" | take memory || true)
  row "peak memory, windowed, title into the first day (renderer SDL picks)" "$(cmd memory)" \
    "$picked MB" "60 MB"
  row "the same with SDL_FRAMEBUFFER_ACCELERATION=0 SDL_RENDER_DRIVER=software" \
    "$(cmd memory)" "$software MB" "(comparison)"
  row "peak memory, headless, title into the first day" "$(cmd memory)" "$headless" "20 MB"
}

row_tournament() {
  local out dir
  # One run first to see the replay still plays the whole tournament: it
  # ends weighed in after the third day, with the next day's number.
  dir=$(fresh_dir)
  "$tarnwick" --headless --dir "$dir" --seed 7 --script "$work/tournament.script" \
    --state "$work/tournament.json" >/dev/null 2>&1 || true
  if ! grep -q '"day": *4' "$work/tournament.json" 2>/dev/null; then
    row "three-day tournament replayed headless" "$(cmd tournament)" \
      "the replay no longer reaches the end of the tournament" "under 2 s"
    return
  fi
  out=$("$bin/run_timed" 10 "$game" -- "$tarnwick" --headless --dir @DIR@ --seed 7 \
    --script "$work/tournament.script" | take time || true)
  row "three-day tournament replayed headless" "$(cmd tournament)" "$out" "under 2 s"
}

row_browser() {
  local web="$root/build-web"
  if [ ! -f "$web/tarnwick.wasm" ]; then
    row "the browser build" "$(cmd browser)" "build-web/ is not built (tools/web.sh build)" ""
    return
  fi
  local load idle
  load=$(python3 "$here/web_page.py" load 10 | take load || true)
  idle=$(python3 "$here/web_page.py" idle "$idle_seconds" | take idle || true)
  row "browser: opening the page to the title on its canvas (headless Chromium, local server, no cache)" \
    "$(cmd browser)" "$load" "(compare: start to the title, windowed)"
  row "browser: CPU while the game idles in its first day" "$(cmd browser)" "$idle" \
    "under 5 % (the page's main thread)"
  row "browser: size of tarnwick.wasm / tarnwick.data / tarnwick.js" "$(cmd browser)" \
    "$(size_mb "$web/tarnwick.wasm") / $(size_mb "$web/tarnwick.data") / $(size_mb "$web/tarnwick.js")" \
    "(compare: the desktop program, stripped, $(stripped_mb "$tarnwick"))"
}

stripped_mb() {
  strip -o "$work/stripped" "$1"
  size_mb "$work/stripped"
}

size_mb() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.2f MB", b / 1048576 }'; }

# --- Main ----------------------------------------------------------------------

start_xvfb
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
echo "Machine: $(nproc) CPUs, $cpu; Xvfb 1280x1024x24 (no GPU), $(uname -sr)."
echo
echo "| measure | command | result | goal |"
echo "| --- | --- | --- | --- |"
for r in "${rows[@]}"; do
  case "$r" in
    idle | present | latency | startup | memory | tournament | browser) "row_$r" ;;
    *) echo "unknown row: $r (idle present latency startup memory tournament browser)" >&2; exit 2 ;;
  esac
done
