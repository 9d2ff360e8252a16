#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# Checks every source file of the tree: the C++ files are formatted as
# .clang-format says (clang-format --dry-run -Werror), and every source file
# (C++, shell, Python, CMake, the page's scripts) names the licence in its
# first lines.
# Usage: check_sources.sh [SOURCE_DIR]
set -uo pipefail
root="${1:-.}"
cd "$root" || exit 2
command -v clang-format > /dev/null || { echo "clang-format is not installed"; exit 2; }
notice="Part of Tarnwick, under the MIT licence (see LICENSE)."
folders=(src tests tools fuzz bench cmake data/web data/windows)
status=0

mapfile -d '' cpp < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if ! clang-format --dry-run -Werror "${cpp[@]}" 2> "${TMPDIR:-/tmp}/check_sources.$$"; then
  echo "Not formatted as .clang-format says (run clang-format -i on them):"
  grep -o '^[^:]*:' "${TMPDIR:-/tmp}/check_sources.$$" | sort -u | sed 's/:$//; s/^/    /'
  status=1
fi
rm -f "${TMPDIR:-/tmp}/check_sources.$$"

mapfile -d '' sources < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \
  -o -name '*.sh' -o -name '*.py' -o -name '*.cmake' -o -name 'CMakeLists.txt' -o -name '*.js' \
  -o -name '*.html' -o -name '*.rc.in' \) -not -path 'fuzz/corpus/*' -print0 | sort -z)
mapfile -d '' top < <(find . -maxdepth 1 -type f \( -name '*.sh' -o -name 'CMakeLists.txt' \) -print0)
missing=()
for f in "${sources[@]}" "${top[@]}"; do
  head -n 2 "$f" | grep -qF "$notice" || missing+=("$f")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "No licence notice in the first two lines (\"$notice\"):"
  printf '    %s\n' "${missing[@]}"
  status=1
fi
[ $status -eq 0 ] && echo "${#cpp[@]} C++ files formatted, $((${#sources[@]} + ${#top[@]})) source files with the notice"
exit $status
