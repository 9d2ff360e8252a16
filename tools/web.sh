#!/usr/bin/env bash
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

usage() { sed -n '2,14p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; }

# --- The libraries -------------------------------------------------------------

# apt-get source needs a deb-src twin of the binary sources; added once, and
# said so. Everything it prints goes to stderr: fetch's output is a path.
ensure_source_entries() {
  if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ ||
     grep -qs '^deb-src' /etc/apt/sources.list 2>/dev/null; then
    return
  fi
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "web.sh: adding Debian's source entries (/etc/apt/sources.list.d/tarnwick-deb-src.sources)" >&2
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
    $sudo tee /etc/apt/sources.list.d/tarnwick-deb-src.sources > /dev/null
  $sudo apt-get update -q >&2
}

# fetch PACKAGE: the package's Debian source unpacked under $cache/src, once.
# The release's own suite serves the sources; its security suite may not.
fetch() {
  local package="$1"
  mkdir -p "$cache/src"
  if ! compgen -G "$cache/src/$package-*/" > /dev/null; then
    ensure_source_entries
    local suite
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    (cd "$cache/src" && apt-get source -q --download-only "$package/$suite" &&
       dpkg-source -x "$(ls "$package"_*.dsc | head -n 1)") > "$cache/src/$package.log" 2>&1 ||
      { cat "$cache/src/$package.log" >&2; echo "web.sh: the source of $package is not to be had" >&2; exit 1; }
  fi
  compgen -G "$cache/src/$package-*/" | head -n 1
}

# cmake_library NAME SOURCE [OPTIONS...]: configured, built and installed
# into the prefix once; a stamp says it is done.
cmake_library() {
  local name="$1" src="$2"
  shift 2
  [ -f "$cache/$name.done" ] && return
  echo "web.sh: building $name for the browser (once; cached in $cache)"
  rm -rf "$cache/build-$name"
  emcmake cmake -S "$src" -B "$cache/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" \
    > "$cache/build-$name.log" 2>&1 &&
    cmake --build "$cache/build-$name" -j"$jobs" >> "$cache/build-$name.log" 2>&1 &&
    cmake --install "$cache/build-$name" >> "$cache/build-$name.log" 2>&1 ||
    { tail -30 "$cache/build-$name.log" >&2; echo "web.sh: $name failed to build" >&2; exit 1; }
  touch "$cache/$name.done"
}

# zlib_library SOURCE: Debian's zlib source leaves out the Windows files its
# CMake build asks for, so it is built with its own configure script, in a
# copy of the source, as a static library alone.
zlib_library() {
  local src="$1"
  [ -f "$cache/zlib.done" ] && return
  echo "web.sh: building zlib for the browser (once; cached in $cache)"
  rm -rf "$cache/build-zlib"
  cp -r "$src" "$cache/build-zlib"
  (cd "$cache/build-zlib" && emconfigure ./configure --static --prefix="$prefix" &&
     emmake make -j"$jobs" libz.a && emmake make install) > "$cache/build-zlib.log" 2>&1 ||
    { tail -30 "$cache/build-zlib.log" >&2; echo "web.sh: zlib failed to build" >&2; exit 1; }
  touch "$cache/zlib.done"
}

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

# The header-only libraries are Debian's own, copied beside the others so
# that the browser build sees no header of the desktop's system.
header_libraries() {
  mkdir -p "$prefix/include"
  for dir in nlohmann CLI; do
    [ -d "/usr/include/$dir" ] ||
      { echo "web.sh: /usr/include/$dir is missing: run tools/install-deps.sh web" >&2; exit 2; }
    rm -rf "$prefix/include/$dir"
    cp -r "/usr/include/$dir" "$prefix/include/$dir"
  done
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
