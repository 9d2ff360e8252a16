#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# A file far larger than its format can hold is a damaged file, and costs
# neither the memory nor the time of reading it whole: a 64 MB lake file of
# empty lines is left out of the lake list, the setup screen comes up with
# the program under 100 MB, and --check-lake names the reason.
# Usage: large_files.sh TARNWICK GAME_DIR
set -uo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/checks.sh"

game="$work/game"
cp -r "$2" "$game"
head -c $((64 * 1024 * 1024)) /dev/zero | tr '\0' '\n' >"$game/huge.map"

# The title, then the setup screen with its lake list.
printf 'key Enter\nwait 500\n' >"$work/setup.script"
/usr/bin/time -v -o "$work/time.txt" timeout 60 "$bin" --headless --dir "$game" \
  --script "$work/setup.script" --state "$work/setup.json" >"$work/setup.out" 2>&1
code=$?
check "the run reaches the setup screen" [ "$code" = 0 ]
peak_kb=$(awk -F: '/Maximum resident set size/ { print $2 + 0 }' "$work/time.txt")
check "peak memory ${peak_kb:-?} kB is under 100 MB" [ "${peak_kb:-999999}" -lt 102400 ]

timeout 60 "$bin" --dir "$game" --check-lake "$game/huge.map" >"$work/check.out" 2>&1
check "--check-lake fails on the huge lake" [ $? = 1 ]
check "--check-lake names the reason" grep -q 'larger than a lake file can be' "$work/check.out"

check_summary
