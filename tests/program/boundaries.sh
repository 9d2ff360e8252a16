#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# The layer check itself: on small trees, each include against the order of
# the layers (or SDL outside its backend) fails the check with the line
# named, and includes that keep the order pass.
# Usage: boundaries.sh SOURCE_DIR
set -uo pipefail
checker="$1/tools/check_boundaries.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/checks.sh"

# tree FILE INCLUDE: a tree of one source file holding one include line.
tree() {
  rm -rf "$work/src"
  mkdir -p "$work/src/$(dirname "$1")"
  printf '#include %s\n' "$2" >"$work/src/$1"
}

# Each case: the file, its include, and whether the check must pass.
while read -r file include verdict; do
  tree "$file" "$include"
  bash "$checker" "$work" >"$work/out" 2>&1
  code=$?
  if [ "$verdict" = pass ]; then
    check "$file including $include passes" [ "$code" = 0 ]
  else
    check "$file including $include fails" [ "$code" = 1 ]
    check "the failure names $file" grep -q "src/$file:1:" "$work/out"
  fi
done <<'CASES'
ui/input.cpp "shell/quit.h" fail
core/game.h "ui/tune_player.h" fail
core/game.h "lake/map_view.h" fail
lake/weather.cpp "shell/pointers.h" fail
tournament/clock.cpp "shell/quit.h" fail
platform/files.cpp "core/game.h" fail
boat/movement.cpp <SDL2/SDL.h> fail
ui/input.cpp "core/quit_question.h" pass
lake/weather.cpp "boat/movement.h" pass
tournament/clock.cpp "fishing/fight.h" pass
shell/program.cpp "tournament/saved_game.h" pass
main.cpp "shell/program.h" pass
platform/sdl/sdl_backend.cpp <SDL2/SDL.h> pass
CASES

check_summary
