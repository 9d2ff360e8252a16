#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# Checks the layering: only src/platform/ talks to the operating system, only
# src/platform/sdl/ includes SDL, the game folders see the platform layer
# alone (no stdio, files, clocks or threads of their own, no backend), and
# no folder includes one above it in the order of the layers below.
#
# The layers, each folder using only those before it (the four parts of the
# game, on one rank, may use each other):
#   platform   the operating system, the screen, the devices, the files
#   core       the state record, Game, the random generator, texts, fatal exits
#   ui         drawing kit, messages, input and pointers, tunes
#   lake boat fishing tournament   the parts of the game
#   shell      the program, the main loop, the commands, the screens around play
#   main.cpp   the command line
set -uo pipefail
root="${1:-.}"
cd "$root" || exit 2
status=0

report() {
  echo "$1"
  printf '%s\n' "$2" | sed 's/^/    /'
  status=1
}

hits=$(grep -rnE '#\s*include\s*[<"]SDL' src --include='*.cpp' --include='*.h' | grep -v '^src/platform/sdl/')
[ -n "$hits" ] && report "SDL is included outside src/platform/sdl/:" "$hits"

game_dirs=(src/core src/ui src/lake src/boat src/fishing src/tournament src/shell)
forbidden_headers='<(cstdio|stdio\.h|fstream|iostream|filesystem|chrono|thread|ctime|time\.h|unistd\.h|fcntl\.h|sys/[a-z_]+\.h|future|condition_variable|dirent\.h|csignal|signal\.h)>'
hits=$(grep -rnE "#\s*include\s*$forbidden_headers" "${game_dirs[@]}" 2>/dev/null)
[ -n "$hits" ] && report "Game code includes operating-system headers (use the platform layer):" "$hits"

hits=$(grep -rnE '#\s*include\s*"platform/(sdl|headless)/' "${game_dirs[@]}" 2>/dev/null)
[ -n "$hits" ] && report "Game code includes a backend:" "$hits"

calls='\b(fopen|fprintf|printf|puts|std::cout|std::cerr|std::thread|std::this_thread|std::chrono|time\(|clock\(|sleep\(|usleep\(|system\(|popen\(|getenv\()'
hits=$(grep -rnE "$calls" "${game_dirs[@]}" 2>/dev/null | grep -vE '^\S+:\s*//')
[ -n "$hits" ] && report "Game code calls the operating system directly:" "$hits"

rank_of() {
  case "$1" in
    platform) echo 0 ;;
    core) echo 1 ;;
    ui) echo 2 ;;
    lake|boat|fishing|tournament) echo 3 ;;
    shell) echo 4 ;;
    *) echo "" ;;
  esac
}
hits=""
while IFS= read -r line; do
  file="${line%%:*}"
  folder="${file#src/}"
  folder="${folder%%/*}"
  included="$(printf '%s' "$line" | sed -E 's/.*#\s*include\s*"([a-z_]+)\/.*/\1/')"
  from=$(rank_of "$folder")
  to=$(rank_of "$included")
  [ -z "$from" ] || [ -z "$to" ] && continue
  [ "$to" -gt "$from" ] && hits+="$line"$'\n'
done < <(grep -rnE '#\s*include\s*"[a-z_]+/' src --include='*.cpp' --include='*.h' | grep -v '^src/main\.cpp:')
[ -n "$hits" ] && report "A folder includes one above it in the layers:" "${hits%$'\n'}"

[ $status -eq 0 ] && echo "layer boundaries: ok"
exit $status
