#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# The browser build: the same game compiled to WebAssembly with Debian's
# Emscripten, and a server for the page.
#
#   tools/web.sh deps          the libraries for the browser, built once from
#                              Debian's own sources (SDL2, libpng, zlib) into
#                              the cache
#   tools/web.sh build         deps, then the game into build-web/
#   tools/web.sh serve [PORT]  build-web/ on http://127.0.0.1:PORT/ (8000)
#
# Nothing is fetched but Debian's source packages: Emscripten's own ports
# download their sources at build time, which a build machine often cannot.
# The cache is TARNWICK_WEB_CACHE, by default ~/.cache/tarnwick-web.
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${TARNWICK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick-web}"
prefix="$cache/prefix"
jobs=$(nproc)
# Debian's Emscripten finds its JavaScript modules where Debian puts them.
export NODE_PATH=/usr/share/nodejs

usage() { sed -n '3,14p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; }

# --- The libraries -------------------------------------------------------------

target="the browser"
configure=(emcmake cmake)
zlib_configure=(emconfigure)
zlib_make=(emmake)
# shellcheck source=tools/debian_sources.sh
source "$source_dir/tools/debian_sources.sh"

deps() {
  for tool in emcmake emcc dpkg-source; do
    command -v "$tool" > /dev/null ||
      { echo "web.sh: $tool is missing: run tools/install-deps.sh web" >&2; exit 2; }
  done
  mkdir -p "$cache"
  zlib_library "$(fetch zlib)"
  cmake_library libpng "$(fetch libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  cmake_library sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

# --- The page --------------------------------------------------------------------

out="$source_dir/build-web"
work="$source_dir/build-web-obj"

build() {
  deps
  header_libraries
  # The game data come from a desktop build of the data alone: the pictures
  # are drawn by the desktop's own tools.
  mkdir -p "$work"
  echo "web.sh: the game data (build-web-obj/data)"
  cmake -S "$source_dir" -B "$work/data" -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF \
    > "$work/data-build.log" 2>&1 && cmake --build "$work/data" --target game_dir -j"$jobs" \
    >> "$work/data-build.log" 2>&1 || { tail -30 "$work/data-build.log" >&2; exit 1; }
  echo "web.sh: the game for the browser (build-web-obj/wasm)"
  emcmake cmake -S "$source_dir" -B "$work/wasm" -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF \
    -DTARNWICK_WEB_PREFIX="$prefix" -DTARNWICK_WEB_DATA="$work/data/game" \
    > "$work/wasm-build.log" 2>&1 && cmake --build "$work/wasm" --target tarnwick -j"$jobs" \
    >> "$work/wasm-build.log" 2>&1 || { tail -40 "$work/wasm-build.log" >&2; exit 1; }
  mkdir -p "$out"
  cp "$work/wasm/tarnwick.js" "$work/wasm/tarnwick.wasm" "$work/wasm/tarnwick.data" "$out/"
  cp "$source_dir/data/web/"* "$out/"
  echo "web.sh: the page is in build-web/ (tools/web.sh serve)"
}

serve() {
  local port="${1:-8000}"
  [ -f "$out/index.html" ] || { echo "web.sh: build-web/ is not built: run tools/web.sh build" >&2; exit 2; }
  echo "web.sh: serving build-web/ on http://127.0.0.1:$port/"
  cd "$out"
  exec python3 -c '
import http.server, sys
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()
http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Handler).serve_forever()
' "$port"
}

case "${1:-}" in
  deps) deps ;;
  build) build ;;
  serve) shift; serve "$@" ;;
  -h|--help|"") usage ;;
  *) echo "web.sh: unknown command '$1'" >&2; usage >&2; exit 2 ;;
esac
