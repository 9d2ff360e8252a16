#!/usr/bin/env bash
# Checks the layering: only src/platform/ talks to the operating system, only
# src/platform/sdl/ includes SDL, and the game folders see the platform layer
# alone (no stdio, files, clocks or threads of their own, no backend).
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

game_dirs=(src/shell src/lake src/boat src/fishing src/tournament src/ui)
forbidden_headers='<(cstdio|stdio\.h|fstream|iostream|filesystem|chrono|thread|ctime|time\.h|unistd\.h|fcntl\.h|sys/[a-z_]+\.h|future|condition_variable|dirent\.h|csignal|signal\.h)>'
hits=$(grep -rnE "#\s*include\s*$forbidden_headers" "${game_dirs[@]}" 2>/dev/null)
[ -n "$hits" ] && report "Game code includes operating-system headers (use the platform layer):" "$hits"

hits=$(grep -rnE '#\s*include\s*"platform/(sdl|headless)/' "${game_dirs[@]}" 2>/dev/null)
[ -n "$hits" ] && report "Game code includes a backend:" "$hits"

calls='\b(fopen|fprintf|printf|puts|std::cout|std::cerr|std::thread|std::this_thread|std::chrono|time\(|clock\(|sleep\(|usleep\(|system\(|popen\(|getenv\()'
hits=$(grep -rnE "$calls" "${game_dirs[@]}" 2>/dev/null | grep -vE '^\S+:\s*//')
[ -n "$hits" ] && report "Game code calls the operating system directly:" "$hits"

[ $status -eq 0 ] && echo "layer boundaries: ok"
exit $status
