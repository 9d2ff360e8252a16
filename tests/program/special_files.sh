#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# A pipe or a device in the place of a game file is treated as the
# file being missing: the run behaves exactly as it does without the file,
# and never waits on a pipe or reads a device without end.
# Usage: special_files.sh TARNWICK GAME_DIR
set -uo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/checks.sh"

# A run shows the title, prints the manual from the setup screen and starts
# the tournament, so every file of the game is read on the way.
printf 'key Enter\nkey P\nwait 4000\nkey Enter\nkey O\nkey Enter\nkey Enter\nkey Enter\nwait 3000\n' \
  >"$work/run.script"

# A build without sanitizers gets a memory cap, so a reader that takes a
# device's endless bytes fails quickly instead of filling the machine.
memory_cap=unlimited
grep -q __asan_init "$bin" || memory_cap=2000000

run() {  # run NAME: plays the script in the game directory $work/NAME
  local name="$1"
  (
    ulimit -v "$memory_cap"
    timeout 10 "$bin" --headless --dir "$work/$name" --seed 3 --script "$work/run.script" \
      --screenshot "$work/$name.png" --state "$work/$name.json" >"$work/$name.out" 2>&1
    echo "exit $?" >>"$work/$name.out"
  )
}

same_run() {  # same_run A B: the two runs ended alike
  cmp -s "$work/$1.out" "$work/$2.out" && cmp -s "$work/$1.json" "$work/$2.json" &&
    cmp -s "$work/$1.png" "$work/$2.png"
}

for file in Devavo.pic BIGF.TXT BIGS.TXT TKCONFIG.TXT tkman.doc MAP.TRN tkmap.pic tklcd.pic \
  brennock.map; do
  cp -r "$2" "$work/missing"
  rm -f "$work/missing/$file"
  run missing
  for kind in pipe zero; do
    cp -r "$2" "$work/$kind"
    rm -f "$work/$kind/$file"
    case $kind in
      pipe) mkfifo "$work/$kind/$file" ;;
      zero) ln -s /dev/zero "$work/$kind/$file" ;;
    esac
    run "$kind"
    if same_run missing "$kind"; then
      passed=$((passed + 1))
    else
      echo "FAILED: $file as a $kind does not run as a missing $file"
      tail -3 "$work/$kind.out"
      failures=$((failures + 1))
    fi
    rm -rf "${work:?}/$kind"
  done
  rm -rf "${work:?}/missing"
done

# A script named on the command line may come through a pipe or from
# standard input ("-"), as a tool would give it.
check_script() {  # check_script NAME: the run left the title screen's state
  if grep -q '"day": 1' "$work/$1.json"; then
    passed=$((passed + 1))
  else
    echo "FAILED: a script from $1 is not played"
    failures=$((failures + 1))
  fi
}
cp -r "$2" "$work/plain"
printf 'key Enter\n' | timeout 20 "$bin" --headless --dir "$work/plain" --script - --state "$work/stdin.json" \
  >/dev/null 2>&1
check_script stdin
timeout 20 "$bin" --headless --dir "$work/plain" --script <(printf 'key Enter\n') --state "$work/pipe.json" \
  >/dev/null 2>&1
check_script pipe

check_summary
