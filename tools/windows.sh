#!/usr/bin/env bash
# The Windows build: the same game cross-compiled for 64-bit Windows with
# Debian's mingw-w64, and the zip a player unpacks and plays.
#
#   tools/windows.sh deps      the libraries for Windows, built once from
#                              Debian's own sources (SDL2, libpng, zlib) into
#                              the cache
#   tools/windows.sh build     deps, then the game and its tests into
#                              build-windows/
#   tools/windows.sh test      the tests of build-windows/ under Wine, in a
#                              Wine prefix of their own
#   tools/windows.sh package   build, then dist/tarnwick-VERSION-windows-x64.zip
#
# The cache is TARNWICK_WINDOWS_CACHE, by default ~/.cache/tarnwick-windows.
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${TARNWICK_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick-windows}"
prefix="$cache/prefix"
jobs=$(nproc)
toolchain="$source_dir/cmake/mingw-w64-x86_64.cmake"
host=x86_64-w64-mingw32

usage() { sed -n '2,14p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; }

# --- The libraries -------------------------------------------------------------

target="Windows"
configure=(cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain")
zlib_configure=(env CHOST="$host" CC="$host-gcc-posix" AR="$host-ar" RANLIB="$host-ranlib")
zlib_make=(env)
# shellcheck source=tools/debian_sources.sh
source "$source_dir/tools/debian_sources.sh"

deps() {
  for tool in "$host-g++-posix" "$host-windres" dpkg-source; do
    command -v "$tool" > /dev/null ||
      { echo "windows.sh: $tool is missing: run tools/install-deps.sh windows" >&2; exit 2; }
  done
  mkdir -p "$cache"
  zlib_library "$(fetch zlib)"
  cmake_library libpng "$(fetch libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  # SDL2 as the DLL it is shipped as, beside the program.
  cmake_library sdl2 "$(fetch libsdl2)" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
  # The test framework, from the sources Debian installs with it.
  cmake_library googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON \
    -Dgtest_disable_pthreads=OFF
}

# --- The program -----------------------------------------------------------------

out="$source_dir/build-windows"
work="$source_dir/build-windows-obj"

# make_icon PNG... ICO: the icon's PNG pictures packed into one .ico, which
# holds PNG pictures as they are.
make_icon() {
  python3 - "$@" <<'PY'
import struct, sys
pngs, ico = sys.argv[1:-1], sys.argv[-1]
pictures = [open(p, "rb").read() for p in pngs]
header = struct.pack("<HHH", 0, 1, len(pictures))
offset = len(header) + 16 * len(pictures)
entries = b""
for data in pictures:
    w, h = struct.unpack(">II", data[16:24])
    entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
with open(ico, "wb") as f:
    f.write(header + entries + b"".join(pictures))
PY
}

build() {
  deps
  header_libraries
  # The game data and the icon come from a desktop build of the data alone:
  # the pictures are drawn by the desktop's own tools.
  mkdir -p "$work"
  echo "windows.sh: the game data (build-windows-obj/data)"
  cmake -S "$source_dir" -B "$work/data" -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF \
    > "$work/data-build.log" 2>&1 &&
    cmake --build "$work/data" --target game_dir icons -j"$jobs" >> "$work/data-build.log" 2>&1 ||
    { tail -30 "$work/data-build.log" >&2; exit 1; }
  local icons=()
  for size in 32 64 128 256; do icons+=("$work/data/icons/${size}x${size}/apps/tarnwick.png"); done
  make_icon "${icons[@]}" "$work/tarnwick.ico"
  echo "windows.sh: the game for Windows (build-windows/)"
  cmake -S "$source_dir" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS="${TARNWICK_WINDOWS_TESTS:-ON}" \
    -DTARNWICK_WINDOWS_PREFIX="$prefix" -DTARNWICK_PREBUILT_DATA="$work/data/game" \
    -DTARNWICK_WINDOWS_ICON="$work/tarnwick.ico" > "$work/windows-build.log" 2>&1 &&
    cmake --build "$out" -j"$jobs" >> "$work/windows-build.log" 2>&1 ||
    { grep -m 20 -B2 -A6 "error" "$work/windows-build.log" >&2 || tail -40 "$work/windows-build.log" >&2; exit 1; }
  cp "$prefix/bin/SDL2.dll" "$out/"
  echo "windows.sh: built build-windows/tarnwick.exe"
}

# The unit tests of the platform layer, the headless runner and the game,
# and the replay suite with the expectations the Linux build meets, each
# program run once under Wine (a console program: no display).
test_under_wine() {
  [ -f "$out/tests/game_tests.exe" ] ||
    { echo "windows.sh: build-windows/ has no tests: run tools/windows.sh build" >&2; exit 2; }
  command -v wine > /dev/null ||
    { echo "windows.sh: wine is missing: run tools/install-deps.sh windows" >&2; exit 2; }
  local prefix_dir
  prefix_dir=$(mktemp -d)
  trap 'rm -rf "$prefix_dir"' RETURN
  export WINEPREFIX="$prefix_dir" WINEDEBUG=-all DISPLAY=
  echo "windows.sh: a fresh Wine prefix ($prefix_dir)"
  wineboot -i > /dev/null 2>&1
  local failed=0
  for program in platform_tests headless_tests game_tests replay_suite; do
    if (cd "$out" && wine "tests/$program.exe" > "$work/$program.log" 2>&1); then
      echo "windows.sh: $program: $(grep -E '^\[  PASSED  \]' "$work/$program.log")"
    else
      echo "windows.sh: $program failed:" >&2
      grep -E 'Failure|FAILED|exception' -A4 "$work/$program.log" | head -60 >&2 || tail -30 "$work/$program.log" >&2
      failed=1
    fi
  done
  wineserver -k 2> /dev/null || true
  return $failed
}

case "${1:-}" in
  deps) deps ;;
  build) build ;;
  test) test_under_wine ;;
  -h|--help|"") usage ;;
  *) echo "windows.sh: unknown command '$1'" >&2; usage >&2; exit 2 ;;
esac
