#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# The files the game writes (the saved game, the honor rolls, TKCONFIG.TXT)
# must survive the program being killed at any moment: afterwards each holds
# either its old content or its new one, never a mix or a stump.
#
# A headless run that rewrites all of them is first traced to find every
# system call of its file replacements (create the temporary file, each
# write, fsync, close, rename, and the directory's sync after it). The run
# is then repeated once per such call with strace killing the program
# (SIGKILL) as it enters that call, and a number of times more killed after
# a random delay.
#
# Given TERMINATE_AFTER (the tests' terminate_after.exe), TARNWICK is the
# Windows program, run under Wine, and the runs are killed at random moments
# only, with TerminateProcess (there is no strace there).
# Usage: kill_during_save.sh TARNWICK GAME_DIR [RANDOM_KILLS [TERMINATE_AFTER]]
set -uo pipefail
bin="$1"
game="$2"
random_kills="${3:-40}"
terminate_after="${4:-}"
if [ -z "$terminate_after" ] && ! command -v strace >/dev/null; then
  echo "strace is not installed"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# game_command DIR SCRIPT: the command line of a headless run of SCRIPT in DIR.
game_command() {
  if [ -n "$terminate_after" ]; then
    printf '%s\n' "$bin" --headless --dir "$(winepath -w "$1")" --seed 4 --script "$(winepath -w "$2")"
  else
    printf '%s\n' "$bin" --headless --dir "$1" --seed 4 --script "$2"
  fi
}
run_game() {  # run_game DIR SCRIPT [wrapper...]
  local command
  mapfile -t command < <(game_command "$1" "$2")
  shift 2
  if [ -n "$terminate_after" ]; then set -- wine "$@"; fi
  "$@" "${command[@]}"
}
files=(TKCONFIG.TXT Tarnwick.SAV BIGF.TXT BIGS.TXT)
failures=0
runs=0

# The old state: choices saved as they come, a day-1 save at the flag.
cp -r "$game" "$work/old"
printf 'key Enter\nkey S\nkey Enter\nkey Enter\nkey Enter\nkey Alt-S\nkey Space\n' >"$work/old.script"
run_game "$work/old" "$work/old.script" >/dev/null 2>&1
# The honor rolls are absent in the old state, so the run creates them.
rm -f "$work/old/BIGF.TXT" "$work/old/BIGS.TXT"

# The new run changes a choice, saves the choices, drives a cell and saves.
cat >"$work/new.script" <<'SCRIPT'
key Enter
key Down
key S
key Enter
key Enter
key Enter
key O
key W
key Alt-S
key Space
SCRIPT
fresh() {  # fresh DIR: a game directory in the old state
  rm -rf "$1"
  cp -r "$work/old" "$1"
}
play() {  # play DIR [wrapper...]: the new run in DIR
  local dir="$1"
  shift
  run_game "$dir" "$work/new.script" "$@" >/dev/null 2>&1
}
fresh "$work/new"
if [ -n "$terminate_after" ]; then
  # Timed inside Wine, as the kills are, without Wine's own start.
  mapfile -t command < <(game_command "$work/new" "$work/new.script")
  elapsed=$(wine "$terminate_after" -1 "${command[@]}" 2>/dev/null | tr -d "\r")
  run_us=$((${elapsed#ended } * 1000 + 1))
else
  start=$(date +%s%N)
  play "$work/new"
  run_us=$((($(date +%s%N) - start) / 1000 + 1))
fi
for f in "${files[@]}"; do
  if [ ! -s "$work/new/$f" ]; then
    echo "FAILED: the uninterrupted run wrote no $f"
    exit 1
  fi
  if cmp -s "$work/old/$f" "$work/new/$f"; then
    echo "FAILED: the run leaves $f as it was, so the test would prove nothing"
    exit 1
  fi
done

# Every file holds its old or its new content (absent counts as old when
# it was absent before).
check_files() {  # check_files DIR WHAT
  local dir="$1" what="$2" f
  runs=$((runs + 1))
  for f in "${files[@]}"; do
    if [ ! -e "$dir/$f" ]; then
      [ -e "$work/old/$f" ] || continue
      echo "FAILED: $what: $f is gone"
    elif cmp -s "$dir/$f" "$work/old/$f" || cmp -s "$dir/$f" "$work/new/$f"; then
      continue
    else
      echo "FAILED: $what: $f is damaged ($(stat -c %s "$dir/$f") bytes)"
    fi
    failures=$((failures + 1))
  done
}

# Kills entering each system call of the file replacements.
kill_at_traced_calls() {
  # The calls of the run, counted per call as strace counts them for :when=.
  traced=(openat write fsync close rename)
  fresh "$work/trace"
  play "$work/trace" strace -o "$work/trace.log" -e trace="$(IFS=,; echo "${traced[*]}")"
  points=$(awk '
    !/^[a-z_0-9]+\(/ { next }  # "+++ exited +++" and the like are no calls
    { name = $1; sub(/\(.*/, "", name); n[name]++ }
    inside || /^openat\(.*\.tmp/ {
      if (!inside) inside = 1
      print name ":" n[name]
      if (after && --after == 0) { inside = 0; if (/^openat\(.*\.tmp/) inside = 1 }
      if (/^rename\(.*\.tmp/) after = 4
    }' "$work/trace.log")
  if [ -z "$points" ]; then
    echo "FAILED: the trace shows no file replacement"
    exit 1
  fi
  for point in $points; do
    name="${point%%:*}"
    when="${point##*:}"
    fresh "$work/killed"
    # strace injects only into calls it traces.
    play "$work/killed" strace -o /dev/null -e trace="$name" -e inject="$name:signal=KILL:when=$when"
    # A kill that never fired would pass as a normal run.
    if [ $? -ne 137 ]; then
      echo "FAILED: the run meant to be killed entering $name call $when was not killed"
      failures=$((failures + 1))
    fi
    check_files "$work/killed" "killed entering $name call $when"
  done
}
traced_runs=0
if [ -z "$terminate_after" ]; then
  kill_at_traced_calls
  traced_runs=$runs
fi

# Kills at random moments of the whole run (the uninterrupted run took
# run_us microseconds).
ended_first=0
kill_at_random() {  # kill_at_random DELAY_US
  local delay_us="$1" pid command
  mapfile -t command < <(game_command "$work/killed" "$work/new.script")
  if [ -n "$terminate_after" ]; then
    wine "$terminate_after" "$((delay_us / 1000))" "${command[@]}" 2>/dev/null | grep -q killed
    return
  fi
  "${command[@]}" >/dev/null 2>&1 &  # the program itself, so that the kill reaches it
  pid=$!
  sleep "$((delay_us / 1000000)).$(printf '%06d' $((delay_us % 1000000)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ $? -eq 137 ]
}
# A run that ended before its kill (runs are slower under load) is run again
# with half the delay, so that every one of them is killed.
for _ in $(seq "$random_kills"); do
  delay_us=$(((RANDOM * 32768 + RANDOM) % run_us))
  killed=false
  for _ in 1 2 3 4 5 6 7 8; do
    fresh "$work/killed"
    if kill_at_random "$delay_us"; then
      killed=true
      break
    fi
    ended_first=$((ended_first + 1))
    delay_us=$((delay_us / 2))
  done
  if $killed; then
    check_files "$work/killed" "killed at a random moment"
  else
    echo "FAILED: a run meant to be killed at a random moment was never killed"
    failures=$((failures + 1))
  fi
done

echo "$runs runs killed ($traced_runs at traced calls, $((runs - traced_runs)) at random moments;" \
  "$ended_first ended before their kill and were run again), $failures damaged files"
[ "$failures" -eq 0 ]
