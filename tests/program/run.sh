#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# Runs the real program headless from the command line and checks what it
# leaves behind: exit codes, messages, screenshots, state dumps, sound logs.
# Usage: run.sh TARNWICK GAME_DIR SOURCE_DIR
set -uo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of the game directory: the runs write records there.
game="$work/game"
cp -r "$2" "$game"
. "$(dirname "$0")/checks.sh"

run() {  # run SCRIPT_TEXT OUT_PREFIX [extra args]: runs headless, prints the exit code
  local text="$1" out="$2"
  shift 2
  printf '%b' "$text" >"$work/$out.script"
  "$bin" --headless --dir "$game" --seed 5 --script "$work/$out.script" \
    --screenshot "$work/$out.png" --state "$work/$out.json" --sound-log "$work/$out.log" "$@" \
    >"$work/$out.out" 2>&1
  echo $?
}

# An empty script ends on the title screen, exit 0, with all three files.
code=$(run "" title)
check "empty script exits 0" [ "$code" = 0 ]
check "empty script leaves a screenshot" [ -s "$work/title.png" ]
check "empty script leaves a state dump" grep -q '"day": 1' "$work/title.json"

# A key at the title and an unassigned letter beep at 440 Hz for 250 ms.
code=$(run 'key Enter\nkey O\nkey Enter\nkey Enter\nkey Enter\nkey H\n' beep)
check "beep run exits 0" [ "$code" = 0 ]
beep_ok() {
  awk '$2 == 440 { on = $1 } $2 == 0 && on != "" { if ($1 - on == 250) ok = 1; on = "" }
       END { exit ok ? 0 : 1 }' "$work/beep.log"
}
check "unassigned key logs 440 Hz for 250 ms" beep_ok

# The same script and seed give byte-identical outputs.
script='key Enter\nkey O\nkey Enter\nkey Enter\nkey Enter\nmouse 300 200\nclick 50 20\nkey Up\nwait 1500\nkey H\n'
run "$script" det1 >/dev/null
run "$script" det2 >/dev/null
check "same seed, same screenshot" cmp -s "$work/det1.png" "$work/det2.png"
check "same seed, same state" cmp -s "$work/det1.json" "$work/det2.json"
check "same seed, same sound" cmp -s "$work/det1.log" "$work/det2.log"

# A script line that cannot be parsed stops the run with its number (exit 2).
code=$(run 'key Enter\nclick 10\n' bad)
check "bad script exits 2" [ "$code" = 2 ]
check "bad script names its line" grep -q 'script line 2' "$work/bad.out"

# A missing --dir is reported in plain words.
"$bin" --headless --dir "$work/no-such-dir" >"$work/nodir.out" 2>&1
code=$?
check "missing --dir exits 2" [ "$code" = 2 ]
check "missing --dir is reported" grep -q 'does not exist' "$work/nodir.out"

# A missing script file is reported too.
"$bin" --headless --dir "$game" --script "$work/none.script" >"$work/noscript.out" 2>&1
check "missing script exits 2" [ $? = 2 ]

check_summary
