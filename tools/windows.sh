#!/usr/bin/env bash
# The Windows build: the same game cross-compiled for 64-bit Windows with
# Debian's mingw-w64, and the zip a player unpacks and plays.
#
#   tools/windows.sh deps      the libraries for Windows, built once from
#                              Debian's own sources (SDL2, libpng, zlib) into
#                              the cache
#   tools/windows.sh build     deps, then the game into build-windows/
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

usage() { sed -n '2,11p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; }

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

case "${1:-}" in
  deps) deps ;;
  -h|--help|"") usage ;;
  *) echo "windows.sh: unknown command '$1'" >&2; usage >&2; exit 2 ;;
esac
